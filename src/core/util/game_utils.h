// Small routines on texts, times and the connection that several screens share.
#pragma once

#include <string>

#include "platform/time/date_time.h"

namespace tessaly::core {

namespace GameUtils {

/// Milliseconds since 1970 to the whole second, without a zone.
DateTime UnixTimeToDateTime(std::int64_t javaTimeStamp);

/// Masks the first three tenths of the characters, and at least three.
std::string ToStringHide(std::string_view text);

/// The running number that the last `RandomCode` gave, for the whole process; 0 before the first.
inline int _sCode = 0;

/// A tag for log lines: `length` - 3 random capitals, then a running number of three digits or more.
std::string RandomCode(int length);

/// "online" or "offline".
std::string GetConnectionStatus();

}  // namespace GameUtils

inline bool IsSameDate(DateTime a, DateTime b) { return a.Date() == b.Date(); }

/// 0 when the text spells no integer.
int StringToInt(std::string_view text);

struct StringToIntExtension {
  /// What the last `StringToInt` gave.
  static inline int result = 0;
};

}  // namespace tessaly::core
