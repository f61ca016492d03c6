/*
 * Masks texts, makes log tags and converts times and numbers, one independent function for each.
 * RandomCode and StringToInt also leave their latest number in process-wide variables.
 */
#include "core/util/game_utils.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/text.h"
#include "platform/time/random.h"
#include "platform/web/web.h"

namespace tessaly::core {

DateTime GameUtils::UnixTimeToDateTime(std::int64_t javaTimeStamp) {
  // Integer division drops the milliseconds: 1999 becomes 1000.
  return DateTime(DateTime::FromUnixMilliseconds(javaTimeStamp / 1000 * 1000).Ticks());
}

std::string GameUtils::ToStringHide(std::string_view text) {
  const int length = Utf16Length(text);
  // Counted in UTF-16 units: 15 of them hide int(4.5) = 4.
  const int hidden = std::max(int(float(length) * 0.3f), 3);
  if (length <= hidden) return "***";
  // The prefix's size turns that count into bytes, so no character is cut.
  return std::string(hidden, '*').append(text.substr(Utf16Prefix(text, hidden).size()));
}

std::string GameUtils::RandomCode(int length) {
  std::string letters;
  for (int i = 3; i < length; ++i) letters += char(Random::Range(int('A'), int('Z')));
  return fmt::format("{}{:03}", letters, ++_sCode);
}

std::string GameUtils::GetConnectionStatus() { return Web::IsReachable() ? "online" : "offline"; }

int StringToInt(std::string_view text) { return StringToIntExtension::result = ParseInt(text).value_or(0); }

}  // namespace tessaly::core
