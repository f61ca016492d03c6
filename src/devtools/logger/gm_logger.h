// A logger with five levels that hands its lines to providers. The game registers none, so it is silent until a tool
// does. Any thread may write; the settings belong to the main thread.
#pragma once

#include <source_location>

#include "platform/reflect/reflect.h"

namespace tessaly::devtools::logger {

NAMED_ENUM(LogType, Debug, Info, Warn, Error, Fatal);

/// The flags that choose the pieces of a line's prefix.
namespace LogFormat {
constexpr int Sender = 1, DateTime = 2, Type = 4;
}

struct LogLine {
  LogType level;
  std::string sender;
  std::string group;
  std::string message;
  std::string meta;  ///< The whole prefix.
  std::string callStack;
};

class ILogProvider {
 public:
  virtual ~ILogProvider() = default;
  /// Never called by two threads at once.
  virtual void Log(const LogLine& line) = 0;
};

/// A pattern with "{0}" places, and where it was written.
struct LogText {
  template <std::convertible_to<std::string_view> Text>
  LogText(const Text& text, std::source_location place = std::source_location::current()) : text(text), place(place) {}

  std::string_view text;
  std::source_location place;
};

/// The class and the method of a function's signature, such as "Shop" and "Buy" of "void game::Shop::Buy(int)".
struct Caller {
  std::string className;
  std::string methodName;
};
Caller CallerOf(std::string_view function);
/// One frame of a call-stack text: "$@Class:Method (at path:line)", or "$Class:Method" without a file. Backslashes in
/// the path become slashes, and a path that holds "Assets/" starts there.
std::string CallStackLine(std::string_view function, std::string file, int line);

struct LogTypeConfig {
  static void Reflect(Type<LogTypeConfig>& type);
  bool operator==(const LogTypeConfig&) const = default;

  bool debugEnabled = true, infoEnabled = true, warnEnabled = true, errorEnabled = true, fatalEnabled = true;
};

class GMLogger {
 public:
  static constexpr char kDateTimeFormat[] = "dd/MM/yy hh:mm";

  /// Without a sender, a line is signed by the class that wrote it.
  explicit GMLogger(std::string sender = {}) : sender(std::move(sender)) {}
  static GMLogger GetLogger(const std::type_info& type) { return GMLogger(FullTypeName(type)); }
  /// The calling thread's own, which has no sender.
  static GMLogger& Current();

  static void AddProvider(std::shared_ptr<ILogProvider> provider);

  void Debug(LogText message) const { DebugFormat(message, {}); }
  void Info(LogText message) const { InfoFormat(message, {}); }
  void Warn(LogText message) const { WarnFormat(message, {}); }
  void Error(LogText message) const { ErrorFormat(message, {}); }
  void Fatal(LogText message) const { FatalFormat(message, {}); }
  /// `source` becomes the line's group.
  void Debug(std::string_view source, LogText value) const;
  void Info(std::string_view source, LogText value) const;
  void DebugFormat(LogText format, const Values& arguments) const;
  void InfoFormat(LogText format, const Values& arguments) const;
  void WarnFormat(LogText format, const Values& arguments) const;
  void ErrorFormat(LogText format, const Values& arguments) const;
  void FatalFormat(LogText format, const Values& arguments) const;
  /// An error that is written even while errors are switched off.
  void Exception(LogText message, const std::exception& failure, std::string_view trace = {}) const;

  static void Log(LogType level, std::string_view sender, std::string_view group, LogText message,
                  const Values& arguments);

  /// Puts "$@" before each stack frame in a text and "$" before what lies between them; what follows the last is lost.
  static std::string FormatCallstack(const std::string& text);
  /// What precedes the first frame, and the marked frames.
  static std::pair<std::string, std::string> BreakMessageAndFormatCallstack(const std::string& text);

  static inline std::string dateTimeFormat = kDateTimeFormat;
  static inline int logFormat = LogFormat::Sender | LogFormat::DateTime | LogFormat::Type;
  /// Adds the call stack from the caller of the level operation outwards, one frame a line.
  static inline bool stackTrace = false;
  static inline LogTypeConfig levels;
  /// Kept for providers to apply.
  static inline std::vector<std::string> includeFilters, excludeFilters;

 private:
  static std::string CallStack();

  std::string sender;
};

}  // namespace tessaly::devtools::logger
