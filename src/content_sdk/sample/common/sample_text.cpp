#include "content_sdk/sample/common/sample_text.h"

#include <fmt/format.h>

#include "platform/reflect/pattern.h"

namespace tessaly::content_sdk::sample {

std::string MaskKey(std::string_view key) {
  constexpr size_t kShown = 4;
  std::vector<size_t> starts;
  for (size_t offset = 0; offset < key.size(); NextCodePoint(key, offset)) starts.push_back(offset);
  if (starts.size() <= kShown) return std::string(key);
  const size_t hidden = starts.size() - kShown;
  return std::string(hidden, '*').append(key.substr(starts[hidden]));
}

std::string FormatSize(int bytes) {
  constexpr double kKilobyte = 1024, kMegabyte = kKilobyte * kKilobyte;
  if (bytes > kMegabyte) return FormatNumber(bytes / kMegabyte, "#0.0") + "MB";
  if (bytes > kKilobyte) return FormatNumber(bytes / kKilobyte, "#0.0") + "KB";
  return (bytes == 0 ? "" : std::to_string(bytes)) + "bytes";
}

std::string FormatTime(float seconds) { return fmt::format("{:02}:{:02}", int(seconds) / 60, int(seconds) % 60); }

std::string FormatMilliseconds(int milliseconds) { return FormatNumber(milliseconds / 1000.0, "#0.0") + "s"; }

std::string ToFileAddress(const std::string& path) {
  return Trim(path).empty() || Contains(path, kFileScheme) ? path : std::string(kFileScheme) + path;
}

std::vector<std::vector<std::string>> SheetRows(std::string_view csv, size_t minFields) {
  const std::vector<std::string> lines = Split(csv, '\n');
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields = Split(lines[i], ',');
    if (fields.size() < minFields) continue;
    for (std::string& field : fields) field = Trimmed(field);
    rows.push_back(std::move(fields));
  }
  return rows;
}

std::vector<std::string> FifthColumn(std::string_view csv) {
  std::vector<std::string> cells;
  for (const auto& row : SheetRows(csv, 5)) {
    if (!row[4].empty()) cells.push_back(row[4]);
  }
  return cells;
}

}  // namespace tessaly::content_sdk::sample
