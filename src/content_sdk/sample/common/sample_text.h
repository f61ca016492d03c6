// The texts that the sample screens show, and the sheets that they read.
#pragma once

#include <string>
#include <vector>

#include "platform/base/text.h"

namespace tessaly::content_sdk::sample {

constexpr std::string_view kFileScheme = "file://";

/// Every character but the last four becomes an asterisk.
std::string MaskKey(std::string_view key);
/// "1.3MB", "1.3KB" or "900bytes"; of nothing, "bytes".
std::string FormatSize(int bytes);
/// "02:05".
std::string FormatTime(float seconds);
/// 1340 reads "1.3s".
std::string FormatMilliseconds(int milliseconds);
inline std::string Trimmed(std::string_view text) { return std::string(Trim(text)); }
/// Leaves a blank path alone, and one that is an address already.
std::string ToFileAddress(const std::string& path);

/// The trimmed fields of each line after the header that has enough of them. There is no quoting.
std::vector<std::vector<std::string>> SheetRows(std::string_view csv, size_t minFields);
/// Without its blank cells.
std::vector<std::string> FifthColumn(std::string_view csv);

}  // namespace tessaly::content_sdk::sample
