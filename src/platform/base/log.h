// The game's log: a file flushed by line, with errors repeated on the terminal. Any thread may write to it.
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

#include "platform/base/event.h"

namespace tessaly {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogEntry {
  LogType type;
  std::string text;
  /// Where an exception was caught; empty for ordinary lines.
  std::string trace;

  bool IsError() const { return type != LogType::Warning && type != LogType::Log; }
};

class Log {
 public:
  template <class... Args>
  static void Info(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(LogType::Log, fmt::format(pattern, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(LogType::Warning, fmt::format(pattern, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(LogType::Error, fmt::format(pattern, std::forward<Args>(args)...));
  }
  static void Write(LogType type, std::string text, std::string trace = {});

  /// Starts the file, keeping the last few runs beside it. Throws when it cannot be written.
  static void Open(const std::string& path);
  static void Close();

  /// While off, everything but exceptions is dropped.
  static void SetEnabled(bool on);
  static bool IsEnabled();

  /// Lines written on the main thread. Those that a listener writes itself reach the file only.
  static Event<const LogEntry&>& Written();
};

}  // namespace tessaly
