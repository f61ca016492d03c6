/*
 * Cuts, joins, parses and converts UTF-8 text. The parsers share one template that demands the
 * whole text be a number, and the splitting functions return parts that own their bytes. Case,
 * collation and UTF-16 work goes through ICU strings, while prefixes and validation walk the bytes
 * one code point at a time.
 */
#include "platform/base/text.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "platform/base/error.h"

namespace tessaly {
namespace {

constexpr std::string_view kSpace = " \t\r\n\f\v";

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a minus but no plus, so one plus is dropped first. "+-5" keeps its plus and
  // is therefore refused instead of reading as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Stopping early counts as failure: "12px" parses as 12 but leaves "px". A number out of range
  // sets the error.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Malformed bytes become U+FFFD here, so a round trip through ICU may change broken text.
icu::UnicodeString ToIcu(std::string_view text) { return icu::UnicodeString::fromUTF8(text); }

std::string FromIcu(const icu::UnicodeString& text) {
  std::string bytes;
  return text.toUTF8String(bytes);
}

}  // namespace

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kSpace);
  // Blank text yields an empty view that still points into the argument. The result lives no
  // longer than the bytes it was cut from.
  return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  // An empty separator would be found at offset 0 forever, so it skips the loop and the text comes
  // back as one part.
  for (size_t end; !separator.empty() && (end = text.find(separator)) != text.npos;) {
    parts.emplace_back(text.substr(0, end));
    text.remove_prefix(end + separator.size());
  }
  parts.emplace_back(text);
  return parts;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  // Trimming on each round removes the gap before the next word and ends the loop when only white
  // space is left. The last word has no space after it, so the search gives npos and takes the
  // rest.
  while (!(text = Trim(text)).empty()) {
    text.remove_prefix(words.emplace_back(text.substr(0, text.find_first_of(kSpace))).size());
  }
  return words;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    // Compares addresses, not contents, so a later part equal to the first still gets its
    // separator.
    if (&part != &parts.front()) text += separator;
    text += part;
  }
  return text;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // Inserted text is not searched again: replacing "aa" with "b" in "aaa" splits it into "" and
  // "a", giving "ba". An empty "from" changes nothing.
  return Join(Split(text, from), to);
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  // Bytes outside A to Z are compared as they are, and texts of different lengths are unequal.
  return std::ranges::equal(a, b, {}, fold, fold);
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseNumber<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  if (EqualsIgnoreCase(Trim(text), "true")) return true;
  if (EqualsIgnoreCase(Trim(text), "false")) return false;
  return std::nullopt;
}

std::vector<float> ParseNumbers(std::string_view text) {
  std::vector<float> numbers;
  for (const std::string& word : Words(text)) {
    const std::optional<float> number = ParseFloat(word);
    if (!number) throw Error("\"{}\" is not a number", word);
    numbers.push_back(*number);
  }
  return numbers;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }
std::string FloatText(float value) { return fmt::format("{}", value); }

char32_t NextCodePoint(std::string_view text, size_t& offset) {
  UChar32 codePoint;
  // The offset must be below the size of the text, as the macro reads a byte before it checks for
  // the end.
  U8_NEXT_OR_FFFD(text.data(), offset, text.size(), codePoint);
  return codePoint;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t offset = 0; offset < text.size();) {
    UChar32 codePoint;
    U8_NEXT(text.data(), offset, text.size(), codePoint);
    // Unlike the variant above, this macro reports a malformed sequence as a negative value, which
    // tells it apart from a genuine U+FFFD in the text.
    if (codePoint < 0) return false;
  }
  return true;
}

std::string EncodeUtf8(char32_t codePoint) { return FromIcu(icu::UnicodeString(UChar32(codePoint))); }

std::u16string ToUtf16(std::string_view text) {
  const icu::UnicodeString units = ToIcu(text);
  // The length is passed because the buffer need not end in a zero and the text may contain one.
  return {units.getBuffer(), size_t(units.length())};
}

int Utf16Length(std::string_view text) { return ToIcu(text).length(); }

std::string_view Utf16Prefix(std::string_view text, int units) {
  size_t end = 0;
  for (size_t next = 0; next < text.size(); end = next) {
    // Points above U+FFFF take a surrogate pair. With 2 units, "a" followed by an emoji leaves 1,
    // then -1, and the break keeps "end" after the "a".
    units -= NextCodePoint(text, next) > 0xFFFF ? 2 : 1;
    if (units < 0) break;
  }
  return text.substr(0, end);
}

// The root locale keeps the result the same whatever the device's language. The length may change:
// "ß" becomes "SS".
std::string ToUpper(std::string_view text) { return FromIcu(ToIcu(text).toUpper(icu::Locale::getRoot())); }
std::string ToLower(std::string_view text) { return FromIcu(ToIcu(text).toLower(icu::Locale::getRoot())); }

int Collate(std::string_view a, std::string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  // Built once, on the first call. Without collation data the order falls back to comparing bytes,
  // which puts "B" before "a".
  static const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  return collator ? collator->compareUTF8(a, b, status) : a.compare(b);
}

}  // namespace tessaly
