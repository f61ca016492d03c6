// The "{0}" patterns of translated texts and binders.
#pragma once

#include "platform/reflect/value.h"

namespace tessaly {

/// Fills "{0}", "{1,-8}" (padded) and "{0:style}" places; "{{" and "}}" are braces. Throws on a malformed pattern or a
/// place without a value.
std::string FormatValues(std::string_view pattern, const Values& values);

template <class... Args>
std::string FormatPattern(std::string_view pattern, const Args&... args) {
  return FormatValues(pattern, Values{Value(args)...});
}

/// A number in a style: "D2" (zero-padded), "F1" (fixed), "N0" (grouped), "X4" (hexadecimal), or a picture such as
/// "#,##0.0#" where 0 is a digit that always shows. Halves round away from zero.
std::string FormatNumber(double number, std::string_view style);

}  // namespace tessaly
