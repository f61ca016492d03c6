// The game's log: a file flushed by line, with errors repeated on the terminal. Any thread may write to it.
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

#include "platform/base/event.h"

namespace tessaly {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// A line as the listeners see it. Its texts last only for the call: a listener that keeps a line copies them.
struct LogEntry {
  LogType type;
  std::string_view text;
  /// Where an exception was caught; empty for ordinary lines.
  std::string_view trace;

  bool IsError() const { return type != LogType::Warning && type != LogType::Log; }
};

class Log {
 public:
  template <class... Args>
  static void Info(fmt::format_string<Args...> pattern, Args&&... args) {
    Format(LogType::Log, {}, pattern, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> pattern, Args&&... args) {
    Format(LogType::Warning, {}, pattern, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> pattern, Args&&... args) {
    Format(LogType::Error, {}, pattern, fmt::make_format_args(args...));
  }
  static void Write(LogType type, std::string_view text, std::string_view trace = {});
  /// Writes `prefix` and the formatted text as one line. Lines are put together in a buffer that each thread keeps,
  /// so that logging a line of ordinary length allocates nothing.
  static void Format(LogType type, std::string_view prefix, fmt::string_view pattern, fmt::format_args args);

  /// Starts the file, keeping the last few runs beside it. Throws when it cannot be written.
  static void Open(const std::string& path);
  /// Writes every line to standard error instead, for a run whose file cannot be opened.
  static void OpenStandardError();
  static void Close();

  /// While off, everything but exceptions is dropped.
  static void SetEnabled(bool on);
  static bool IsEnabled();

  /// Lines written on the main thread. Those that a listener writes itself reach the file only.
  static Event<const LogEntry&>& Written();
};

}  // namespace tessaly
