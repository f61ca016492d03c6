/*
 * Turns a log call into one `LogLine` and hands it to the registered providers. The level methods
 * check their switch and pass on to `Log`, while `Exception` goes there directly. `Log` builds the
 * prefix, the message and, if asked, the call stack under one lock, then calls the providers in
 * the order in which they were added. The provider list and the settings are shared by all
 * loggers; a logger itself holds only its sender.
 */
#include "devtools/logger/gm_logger.h"

#include <fmt/core.h>

#include <mutex>

#include "platform/base/text.h"
#include "platform/reflect/pattern.h"
#include "platform/time/date_time.h"

namespace tessaly::devtools::logger {
namespace {

/// Recursive, since a provider may write a line of its own.
std::recursive_mutex writing;
std::vector<std::shared_ptr<ILogProvider>> logProviders;

}  // namespace

void LogTypeConfig::Reflect(Type<LogTypeConfig>& type) {
  type.Field("debugEnabled", &LogTypeConfig::debugEnabled)
      .Field("infoEnabled", &LogTypeConfig::infoEnabled)
      .Field("warnEnabled", &LogTypeConfig::warnEnabled)
      .Field("errorEnabled", &LogTypeConfig::errorEnabled)
      .Field("fatalEnabled", &LogTypeConfig::fatalEnabled);
}

GMLogger& GMLogger::Current() {
  thread_local GMLogger defaultLogger;
  return defaultLogger;
}

void GMLogger::AddProvider(std::shared_ptr<ILogProvider> provider) {
  const std::lock_guard lock(writing);
  logProviders.push_back(std::move(provider));
}

void GMLogger::Debug(std::string_view source, LogText value) const {
  if (levels.debugEnabled) Log(LogType::Debug, sender, source, value, {});
}

void GMLogger::Info(std::string_view source, LogText value) const {
  if (levels.infoEnabled) Log(LogType::Info, sender, source, value, {});
}

void GMLogger::DebugFormat(LogText format, const Values& arguments) const {
  if (levels.debugEnabled) Log(LogType::Debug, sender, {}, format, arguments);
}

void GMLogger::InfoFormat(LogText format, const Values& arguments) const {
  if (levels.infoEnabled) Log(LogType::Info, sender, {}, format, arguments);
}

void GMLogger::WarnFormat(LogText format, const Values& arguments) const {
  if (levels.warnEnabled) Log(LogType::Warn, sender, {}, format, arguments);
}

void GMLogger::ErrorFormat(LogText format, const Values& arguments) const {
  if (levels.errorEnabled) Log(LogType::Error, sender, {}, format, arguments);
}

void GMLogger::FatalFormat(LogText format, const Values& arguments) const {
  if (levels.fatalEnabled) Log(LogType::Fatal, sender, {}, format, arguments);
}

void GMLogger::Exception(LogText message, const std::exception& failure, std::string_view trace) const {
  // The place of the caller's message is passed on with the new pattern. Without it the pattern
  // would carry this line as its place, and a logger without a sender would sign the error as
  // `GMLogger`.
  Log(LogType::Error, sender, {}, {"{0}\n{1}: {2}\n{3}", message.place},
      {message.text, FullTypeName(typeid(failure)), failure.what(), FormatCallstack(std::string(trace))});
}

void GMLogger::Log(LogType level, std::string_view sender, std::string_view group, LogText message,
                   const Values& arguments) {
  const std::lock_guard lock(writing);
  // Leaves before any text is built, so a call costs little while no provider is registered.
  if (logProviders.empty()) return;

  LogLine line{.level = level, .sender = std::string(sender), .group = std::string(group)};
  if (logFormat & LogFormat::Sender) {
    // The prefix grows piece by piece: sender "Shop" at level Warn gives "[Shop] ", then "WARN, ",
    // then the time and a space. With the sender flag off, `line.sender` keeps the bare name and
    // the prefix starts empty.
    line.meta = line.sender =
        fmt::format("[{}] ", sender.empty() ? CallerOf(message.place.function_name()).className : line.sender);
  }
  if (logFormat & LogFormat::Type) line.meta += ToUpper(EnumName(level)) + ", ";
  if (logFormat & LogFormat::DateTime) line.meta += DateTime::Now().Format(dateTimeFormat) + " ";
  line.message = FormatValues(message.text, arguments);
  if (stackTrace) line.callStack = CallStack();
  for (const auto& provider : logProviders) provider->Log(line);
}

}  // namespace tessaly::devtools::logger
