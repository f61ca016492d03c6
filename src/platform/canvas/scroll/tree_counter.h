// Counts the rows of a two-level tree in a recycling list: one for each node, and one for each child of an open node.
#pragma once

#include <optional>
#include <vector>

namespace tessaly {

/// Nodes start closed. A position that holds no node throws.
class TreeCounter {
 public:
  struct Row {
    int node;
    /// None on the node's own row.
    std::optional<int> child;
  };

  void Add(int childCount) { nodes.push_back({childCount}); }
  void Insert(int position, int childCount);
  void Remove(int position);
  void Clear() { nodes.clear(); }
  void SetChildCount(int position, int childCount) { nodes.at(position).childCount = childCount; }
  void Toggle(int position) { nodes.at(position).open ^= true; }

  int NodeCount() const { return int(nodes.size()); }
  int RowCount() const;
  /// None outside the rows.
  std::optional<Row> RowAt(int index) const;

 private:
  struct Entry {
    int childCount;
    bool open = false;

    int Rows() const { return 1 + (open ? childCount : 0); }
  };

  std::vector<Entry> nodes;
};

}  // namespace tessaly
