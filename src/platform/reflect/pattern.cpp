/*
 * Fills the numbered places of a pattern and formats numbers by style. FormatValues copies plain
 * text and hands the inside of each place to FillPlace, which picks the value, formats it and pads
 * it. FormatNumber handles the letter styles and passes other styles to PrintPicture. Decimal
 * styles of both kinds end in Print, which rounds, trims and groups the digits.
 */
#include "platform/reflect/pattern.h"

#include <algorithm>
#include <cmath>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tessaly {
namespace {

struct Digits {
  int minWhole = 1;
  int minFraction = 0;
  int maxFraction = 0;
  bool grouped = false;
};

// Rounds to a whole number of the smallest decimal unit, then cuts its digits in two. With
// "#,##0.0#", 1234.5 becomes 123450, splits into "1234" and "50", loses one optional zero and
// gains a comma: "1,234.5".
std::string Print(double number, const Digits& digits) {
  const double scaled = std::round(std::abs(number) * std::pow(10.0, digits.maxFraction));
  // The width leaves at least one whole digit after the cut: 0.05 with two decimals prints as
  // "005", which splits into "0" and "05".
  std::string whole = fmt::format("{:0{}.0f}", scaled, digits.maxFraction + std::max(digits.minWhole, 1));
  std::string fraction = whole.substr(whole.size() - digits.maxFraction);
  whole.resize(whole.size() - fraction.size());
  while (std::ssize(fraction) > digits.minFraction && fraction.back() == '0') fraction.pop_back();
  if (digits.minWhole == 0 && whole == "0") whole.clear();
  for (auto at = std::ssize(whole) - 3; digits.grouped && at > 0; at -= 3) whole.insert(at, ",");
  // The sign depends on the rounded value too, so -0.001 with two decimals gives "0.00" and not
  // "-0.00".
  return (number < 0 && scaled != 0 ? "-" : "") + whole + (fraction.empty() ? "" : ".") + fraction;
}

std::string PrintPicture(double number, std::string_view style) {
  const size_t first = style.find_first_of("0#.");
  if (first == style.npos) return std::string(style);
  const size_t end = style.find_last_of("0#.") + 1;
  const std::string_view picture = style.substr(first, end - first);
  const std::string_view whole = picture.substr(0, picture.find('.'));
  // Without a point, the whole part fills the picture and the start would lie one past its end,
  // where substr throws. The min makes the fraction empty instead.
  const std::string_view fraction = picture.substr(std::min(picture.size(), whole.size() + 1));
  const Digits digits{int(std::ranges::count(whole, '0')), int(std::ranges::count(fraction, '0')), int(fraction.size()),
                      Contains(whole, ",")};
  return fmt::format("{}{}{}", style.substr(0, first), Print(number, digits), style.substr(end));
}

std::optional<double> NumberIn(const Value& value) {
  if (const auto* number = value.Peek<int>()) return *number;
  if (const auto* number = value.Peek<int64_t>()) return *number;
  // Through its shortest text, so that 0.15f rounds as the 0.15 that it stands for.
  if (const auto* number = value.Peek<float>()) return ParseDouble(FloatText(*number));
  return value.TryAs<double>();
}

std::string FillPlace(std::string_view place, const Values& values) {
  constexpr int kMaxWidth = 1000;
  const size_t colon = place.find(':');
  // Only the part before the colon is split, so the commas of a style such as "#,##0" stay in the
  // style.
  const std::vector<std::string> head = Split(place.substr(0, colon), ',');
  const int index = ParseInt(head[0]).value_or(-1);
  // A missing width means 0, while an unreadable one stays empty and is refused below.
  const std::optional<int> width = head.size() > 1 ? ParseInt(head[1]) : 0;
  if (index < 0 || index >= std::ssize(values) || !width || *width > kMaxWidth || *width < -kMaxWidth) {
    throw Error("No value fits {{{}}}", place);
  }
  const std::optional<double> number = colon == place.npos ? std::nullopt : NumberIn(values[index]);
  const std::string text = number ? FormatNumber(*number, place.substr(colon + 1)) : values[index].ToText();
  const std::string padding(std::max(0, std::abs(*width) - Utf16Length(text)), ' ');
  return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatNumber(double number, std::string_view style) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  if (style.empty()) return fmt::format("{}", number);
  const std::optional<int> given = ParseInt(style.substr(1));
  if (style.size() == 1 || (given && *given >= 0 && *given < 100)) {
    const int decimals = given.value_or(2);
    // Clearing bit 0x20 turns a lower-case letter into its capital. A style that matches no case,
    // such as "0" or "00", falls through to the picture.
    switch (style[0] & ~0x20) {
      case 'D':
        return Print(number, {.minWhole = given.value_or(1)});
      case 'F':
        return Print(number, {1, decimals, decimals, false});
      case 'N':
        return Print(number, {1, decimals, decimals, true});
      case 'X':
        // The cast wraps negative numbers to 32 bits, so -1 in style "X" gives "FFFFFFFF".
        return fmt::format(fmt::runtime(style[0] == 'X' ? "{:0{}X}" : "{:0{}x}"), uint32_t(std::llround(number)),
                           given.value_or(1));
    }
  }
  return PrintPicture(number, style);
}

std::string FormatValues(std::string_view pattern, const Values& values) {
  std::string text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '{' && c != '}') {
      // Doubled braces are tested before places, so "{{0}}" gives "{0}" and looks up no value.
      text += c;
    } else if (i + 1 < pattern.size() && pattern[i + 1] == c) {
      text += pattern[++i];
    } else {
      const size_t close = pattern.find('}', i);
      if (c == '}' || close == pattern.npos) throw Error("Unbalanced brace in \"{}\"", pattern);
      text += FillPlace(pattern.substr(i + 1, close - i - 1), values);
      i = close;
    }
  }
  return text;
}

}  // namespace tessaly
