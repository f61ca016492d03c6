/*
 * Turns the text of an enumeration's member list into pairs of name and value, then answers
 * lookups in both directions by scanning them in declaration order.
 */
#include "platform/base/enum.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tessaly {

EnumInfo::EnumInfo(std::string_view name, std::string_view declaration) : name(name) {
  int next = 0;
  for (const std::string& member : Split(declaration, ',')) {
    if (Trim(member).empty()) continue;
    const std::vector<std::string> sides = Split(member, '=');
    // A member without a value follows the one before it, as in C++: `A = 7, B` gives B 8.
    const std::optional<int> value = sides.size() > 1 ? ParseInt(sides[1]) : next;
    if (!value) throw Error("{}: \"{}\" needs a decimal value", name, member);
    members.push_back({std::string(Trim(sides[0])), *value});
    next = *value + 1;
  }
}

std::string EnumInfo::NameOf(int value) const {
  // Where members share a value, the first declared gives the name.
  for (const Member& member : members) {
    if (member.value == value) return member.name;
  }
  return std::to_string(value);
}

std::optional<int> EnumInfo::ValueOf(std::string_view text, bool ignoreCase) const {
  for (const Member& member : members) {
    if (ignoreCase ? EqualsIgnoreCase(member.name, text) : member.name == text) return member.value;
  }
  return std::nullopt;
}

}  // namespace tessaly
