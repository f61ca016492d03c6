// The SDK's log lines, which one switch silences.
#pragma once

#include "platform/base/log.h"

namespace tessaly::content_sdk {

// Puts a severity tag before a message and hands it to the platform's log while a shared switch is
// on. The formatting methods only pack references to their arguments; `Write` tests the switch
// before any text is built, so a silenced line costs no formatting. The switch is static and
// starts on, so one call changes it for all callers.
class LumoDebug {
 public:
  static constexpr std::string_view TAG_NORMAL = "[LumoSDK] ";
  static constexpr std::string_view TAG_WARNING = "[LumoSDK] <color=#CD6600>[WARNING]</color> ";
  static constexpr std::string_view TAG_ERROR = "[LumoSDK] <color=#C0392B>[ERROR]</color> ";

  static void SetDebuggable(bool on) { debuggable = on; }
  static bool IsDebuggable() { return debuggable; }

  template <class... Args>
  static void Log(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(LogType::Log, TAG_NORMAL, pattern, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(LogType::Warning, TAG_WARNING, pattern, fmt::make_format_args(args...));
  }
  /// At the warning level: the SDK's failures reach the game as answers, and are no errors of the game's.
  template <class... Args>
  static void Error(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(LogType::Warning, TAG_ERROR, pattern, fmt::make_format_args(args...));
  }

  // The message goes in as an argument of "{}" and not as the pattern, so braces in it, as in a
  // piece of JSON, are printed unchanged.
  static void LogIf(bool condition, std::string_view message) {
    if (condition) Log("{}", message);
  }
  static void WarningIf(bool condition, std::string_view message) {
    if (condition) Warning("{}", message);
  }
  static void ErrorIf(bool condition, std::string_view message) {
    if (condition) Error("{}", message);
  }

 private:
  static void Write(LogType type, std::string_view tag, fmt::string_view pattern, fmt::format_args args) {
    if (debuggable) tessaly::Log::Format(type, tag, pattern, args);
  }

  static inline bool debuggable = true;
};

}  // namespace tessaly::content_sdk
