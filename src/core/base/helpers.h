// Calling optional callbacks, and logging at a level chosen at run time.
#pragma once

#include "platform/base/log.h"

namespace tessaly::core {

namespace Helpers {

/// Calls `action` if it is set. A `tessaly::Callback` does that by itself; these serve the other kinds of function.
template <class Action, class... Values>
void CallbackWithValue(const Action& action, Values&&... values) {
  if (action) action(std::forward<Values>(values)...);
}

template <class Action>
void Callback(const Action& action) {
  CallbackWithValue(action);
}

}  // namespace Helpers

namespace Development {

/// An exception is written as an error, and an assert not at all.
inline void Log(std::string text, LogType level = LogType::Log) {
  if (level == LogType::Assert) return;
  tessaly::Log::Write(level == LogType::Exception ? LogType::Error : level, std::move(text));
}

}  // namespace Development

namespace UltilityExtensions {

inline void Print(std::string text) { Development::Log(std::move(text)); }

}  // namespace UltilityExtensions

}  // namespace tessaly::core
