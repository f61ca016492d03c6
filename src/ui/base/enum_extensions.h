// Display names and other facts about the members of a named enumeration. An enumeration offers a kind of fact by
// declaring, beside itself:
//
//     std::optional<Description> AttributeOf(Tempo member, std::type_identity<Description>);
#pragma once

#include "platform/base/enum.h"

namespace tessaly::ui {

struct Description {
  std::string text;
};

namespace EnumExtensions {

template <class Attribute, NamedEnum T>
std::optional<Attribute> GetAttribute(T value) {
  if constexpr (requires { AttributeOf(value, std::type_identity<Attribute>{}); }) {
    return AttributeOf(value, std::type_identity<Attribute>{});
  }
  return std::nullopt;
}

/// The member's description, or else its name.
template <NamedEnum T>
std::string ToName(T value) {
  const std::optional<Description> description = GetAttribute<Description>(value);
  return description ? description->text : EnumName(value);
}

}  // namespace EnumExtensions

namespace Utils {

/// Ignores case, and gives the zero value for an unknown name.
template <NamedEnum T>
T ParseEnum(std::string_view name) {
  return tessaly::ParseEnum<T>(name, true).value_or(T{});
}

}  // namespace Utils
}  // namespace tessaly::ui
