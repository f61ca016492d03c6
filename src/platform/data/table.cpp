/*
 * Fills records from tab-separated text through their reflected fields. Each data line gets a
 * fresh record from `addRow`, and its cells go to the fields in member order. Errors gain the
 * column in ReadRow and the line in ReadTableRows on their way out.
 */
#include "platform/data/table.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tessaly {
namespace {

void ReadCell(Instance row, const Member& column, std::string_view cell) {
  const Shape& shape = column.shape();
  if (!shape.parse) throw Error("a {} cannot stand in a table", shape.Name());
  // Blanks are content in a text column, while in other columns a cell of blanks counts as empty.
  const bool empty = shape.kind == Shape::Kind::Text ? cell.empty() : Trim(cell).empty();
  shape.parse(column.Address(row), empty && column.options.whenEmpty ? *column.options.whenEmpty : cell);
}

void ReadRow(Instance row, std::string_view line) {
  const std::vector<std::string> cells = Split(line, '\t');
  size_t next = 0;
  for (const Member& column : row.type->Members()) {
    if (!column.IsField()) continue;
    try {
      if (next < cells.size()) {
        ReadCell(row, column, cells[next++]);
      } else if (!column.options.optional) {
        throw Error("the line ends too early");
      } else if (column.options.whenEmpty) {
        // An absent optional cell takes its `whenEmpty` text; without one the field keeps the
        // value the record was made with.
        ReadCell(row, column, "");
      }
    } catch (const Error& error) {
      throw Error("column {}: {}", column.name, error.what());
    }
  }
  // Cells are left over only when every field took one, so `next` is then the number of columns.
  if (next < cells.size()) throw Error("{} cells for {} columns", cells.size(), next);
}

}  // namespace

void ReadTableRows(std::string_view text, const std::function<Instance()>& addRow) {
  const std::vector<std::string> lines = Split(text, '\n');
  for (size_t index = 1; index < lines.size(); ++index) {
    std::string_view line = lines[index];
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || Trim(line).starts_with("//")) continue;
    try {
      ReadRow(addRow(), line);
    } catch (const Error& error) {
      throw Error("Line {}, {}", index + 1, error.what());
    }
  }
}

}  // namespace tessaly
