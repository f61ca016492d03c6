// The framework's channel for remarks about harmless misuse. It is muted, whatever its switches say.
#pragma once

#include <string_view>

namespace tessaly::ui {

struct UILog {
  static void Log(std::string_view) {}
  static void LogWarning(std::string_view) {}
  static void LogError(std::string_view) {}
  static void LogFormat(std::string_view, const auto&...) {}
  static void LogFormatWarning(std::string_view, const auto&...) {}
  static void LogErrorFormat(std::string_view, const auto&...) {}

  static inline bool EnableAllLog = true;
  static inline bool EnableLogInfo = true;
  static inline bool EnableLogWarning = true;
  static inline bool EnableLogError = true;
};

}  // namespace tessaly::ui
