#include "platform/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/base/error.h"

namespace tessaly {
namespace {

constexpr size_t kMaxFileBytes = 4 << 20;
constexpr size_t kOldFilesKept = 2;

const std::thread::id kMainThread = std::this_thread::get_id();
std::atomic<bool> enabled = true;
std::mutex fileMutex;
std::unique_ptr<spdlog::logger> file;

void Store(const LogEntry& entry) {
  const std::string line = entry.trace.empty() ? entry.text : fmt::format("{} (in {})", entry.text, entry.trace);
  const auto level = entry.IsError()                  ? spdlog::level::err
                     : entry.type == LogType::Warning ? spdlog::level::warn
                                                      : spdlog::level::info;
  const std::lock_guard lock(fileMutex);
  if (file) file->log(level, spdlog::string_view_t(line));
  if (entry.IsError()) std::fprintf(stderr, "error: %s\n", line.c_str());
}

}  // namespace

void Log::Write(LogType type, std::string text, std::string trace) {
  if (!enabled && type != LogType::Exception) return;
  const LogEntry entry{type, std::move(text), std::move(trace)};
  Store(entry);

  static bool announcing = false;
  if (std::this_thread::get_id() != kMainThread || announcing) return;
  announcing = true;
  Guarded("a log listener", [&] { Written().Raise(entry); });
  announcing = false;
}

void Log::Open(const std::string& path) {
  auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, kMaxFileBytes, kOldFilesKept, true);
  const std::lock_guard lock(fileMutex);
  file = std::make_unique<spdlog::logger>("game", std::move(sink));
  file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
  file->flush_on(spdlog::level::trace);
}

void Log::Close() {
  const std::lock_guard lock(fileMutex);
  file.reset();
}

void Log::SetEnabled(bool on) { enabled = on; }
bool Log::IsEnabled() { return enabled; }

Event<const LogEntry&>& Log::Written() {
  static Event<const LogEntry&> written;
  return written;
}

void LogCurrentException(std::string_view where) noexcept {
  try {
    throw;
  } catch (const std::exception& error) {
    Log::Write(LogType::Exception, error.what(), std::string(where));
  } catch (...) {
    Log::Write(LogType::Exception, "Unknown exception", std::string(where));
  }
}

}  // namespace tessaly
