// Enumerations that know the names of their members.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares `enum class Name` at namespace scope, with names for text, JSON, tables and templates. Members take
/// decimal values or none: `NAMED_ENUM(TileType, Normal = 1, LongNote = 7, Slide);`
#define NAMED_ENUM(Name, ...)                                           \
  enum class Name;                                                      \
  [[maybe_unused]] inline const ::tessaly::EnumInfo& EnumInfoOf(Name) { \
    static const ::tessaly::EnumInfo info(#Name, #__VA_ARGS__);         \
    return info;                                                        \
  }                                                                     \
  enum class Name { __VA_ARGS__ }

namespace tessaly {

struct EnumInfo {
  struct Member {
    std::string name;
    int value;
  };

  EnumInfo(std::string_view name, std::string_view declaration);

  /// The number as text when no member has that value.
  std::string NameOf(int value) const;
  std::optional<int> ValueOf(std::string_view member, bool ignoreCase) const;

  std::string name;
  std::vector<Member> members;
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) {
  EnumInfoOf(value);
};

template <NamedEnum T>
std::string EnumName(T value) {
  return EnumInfoOf(value).NameOf(static_cast<int>(value));
}

template <NamedEnum T>
std::optional<T> ParseEnum(std::string_view name, bool ignoreCase = false) {
  const std::optional<int> value = EnumInfoOf(T{}).ValueOf(name, ignoreCase);
  return value ? std::optional(static_cast<T>(*value)) : std::nullopt;
}

}  // namespace tessaly
