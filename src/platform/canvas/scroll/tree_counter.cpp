/*
 * Turns flat row numbers into nodes and children by walking the entries from the front, so no
 * running total has to be kept as nodes open or go.
 */
#include "platform/canvas/scroll/tree_counter.h"

#include "platform/base/error.h"

namespace tessaly {

void TreeCounter::Insert(int position, int childCount) {
  if (position < 0 || position > NodeCount()) throw Error("A tree has no place {}", position);
  nodes.insert(nodes.begin() + position, {childCount});
}

void TreeCounter::Remove(int position) {
  if (position < 0 || position >= NodeCount()) throw Error("A tree has no node {}", position);
  nodes.erase(nodes.begin() + position);
}

int TreeCounter::RowCount() const {
  int rows = 0;
  for (const Entry& node : nodes) rows += node.Rows();
  return rows;
}

// With an open node of two children before a closed node, index 2 gives child 1 of node 0, and
// index 3 gives node 1 itself.
std::optional<TreeCounter::Row> TreeCounter::RowAt(int index) const {
  for (int position = 0; position < NodeCount() && index >= 0; ++position) {
    if (index < nodes[position].Rows()) return Row{position, index > 0 ? std::optional(index - 1) : std::nullopt};
    index -= nodes[position].Rows();
  }
  return std::nullopt;
}

}  // namespace tessaly
