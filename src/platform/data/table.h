// Tab-separated tables: a header line, then one record a line with its fields as the columns, in order.
#pragma once

#include "platform/reflect/reflect.h"

namespace tessaly {

/// Calls `addRow` for a fresh record, then fills it. See `ReadTable`.
void ReadTableRows(std::string_view text, const std::function<Instance()>& addRow);

/// Empty lines and lines that start with "//" are skipped. Throws on too few or too many cells or on a bad value,
/// naming line and column. `Member::Options` says which cells may be empty or absent.
template <class T>
std::vector<std::shared_ptr<T>> ReadTable(std::string_view text) {
  std::vector<std::shared_ptr<T>> rows;
  ReadTableRows(text, [&] { return Instance(rows.emplace_back(std::make_shared<T>()).get(), ClassOf<T>()); });
  return rows;
}

}  // namespace tessaly
