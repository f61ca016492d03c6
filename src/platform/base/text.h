// Everyday work on UTF-8 text. Numbers are read and printed without the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

/// Without the ASCII white space at both ends.
std::string_view Trim(std::string_view text);
/// Keeps empty parts, so "" gives one part and "a," two.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::vector<std::string> Split(std::string_view text, char separator);
/// The runs of text between white space.
std::vector<std::string> Words(std::string_view text);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view part);
/// Folds ASCII letters only; for keywords and names, not for a player's text.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Each takes the whole text, allowing white space around it and a leading plus, and gives none for anything else.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);
/// Numbers between white space. Throws on anything else.
std::vector<float> ParseNumbers(std::string_view text);

/// "True" or "False".
std::string BoolText(bool value);
/// The shortest text that reads back as the same number: "1.25", "2".
std::string FloatText(float value);

/// Reads the code point at `offset` and moves past it. A malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& offset);
/// Whether every byte belongs to a well-formed UTF-8 sequence (no overlong forms, surrogates or points past U+10FFFF).
bool IsValidUtf8(std::string_view text);
std::string EncodeUtf8(char32_t codePoint);
std::u16string ToUtf16(std::string_view text);
/// Length in UTF-16 units, the measure of the services' length limits.
int Utf16Length(std::string_view text);
/// The longest start of `text` within `units` UTF-16 units. It never splits a character.
std::string_view Utf16Prefix(std::string_view text, int units);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
/// Dictionary order: negative, zero or positive.
int Collate(std::string_view a, std::string_view b);

}  // namespace tessaly
