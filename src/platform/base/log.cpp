#include "platform/base/log.h"

#include <spdlog/details/file_helper.h>
#include <spdlog/details/null_mutex.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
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
/// Whether `file` writes to standard error, which then needs no second copy of an error.
bool fileIsStandardError = false;

/// The log file, and the last few beside it as "<name>.1.log" and so on, newest first. It puts each line together in
/// a buffer that it keeps, so that a line allocates nothing once the buffer has grown to its length. Called under
/// `fileMutex`.
class RotatingFile final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  RotatingFile(std::filesystem::path path, size_t maxBytes, size_t keptFiles)
      : path(std::move(path)), maxBytes(maxBytes), keptFiles(keptFiles) {
    file.open(this->path.string());
    // Each run starts a file of its own.
    if (file.size() > 0) Rotate();
  }

 private:
  void sink_it_(const spdlog::details::log_msg& message) override {
    line.clear();
    formatter_->format(message, line);
    if (bytes + line.size() > maxBytes && bytes > 0) Rotate();
    file.write(line);
    bytes += line.size();
  }

  void flush_() override { file.flush(); }

  std::filesystem::path Older(size_t index) const {
    if (index == 0) return path;
    std::filesystem::path older = path;
    return older.replace_extension(fmt::format("{}{}", index, path.extension().string()));
  }

  void Rotate() {
    file.close();
    for (size_t index = keptFiles; index > 0; --index) {
      std::error_code ignored;
      if (!std::filesystem::exists(Older(index - 1), ignored)) continue;
      std::filesystem::remove(Older(index), ignored);
      std::filesystem::rename(Older(index - 1), Older(index), ignored);
    }
    file.open(path.string(), true);
    bytes = 0;
  }

  std::filesystem::path path;
  size_t maxBytes, keptFiles;
  spdlog::details::file_helper file;
  size_t bytes = 0;
  spdlog::memory_buf_t line;
};

void Store(const LogEntry& entry) {
  // Only an exception's line is put together here; it is rare enough to pay for its own buffer.
  fmt::memory_buffer traced;
  if (!entry.trace.empty()) fmt::format_to(fmt::appender(traced), "{} (in {})", entry.text, entry.trace);
  const std::string_view line = entry.trace.empty() ? entry.text : std::string_view(traced.data(), traced.size());
  const auto level = entry.IsError()                  ? spdlog::level::err
                     : entry.type == LogType::Warning ? spdlog::level::warn
                                                      : spdlog::level::info;
  const std::lock_guard lock(fileMutex);
  if (file) file->log(level, spdlog::string_view_t(line.data(), line.size()));
  if (entry.IsError() && !fileIsStandardError) std::fprintf(stderr, "error: %.*s\n", int(line.size()), line.data());
}

}  // namespace

void Log::Format(LogType type, std::string_view prefix, fmt::string_view pattern, fmt::format_args args) {
  if (!enabled && type != LogType::Exception) return;
  // A listener may log while a line is announced: that line takes a buffer of its own.
  thread_local fmt::memory_buffer kept;
  thread_local bool keptInUse = false;
  struct Claim {
    ~Claim() {
      if (!nested) keptInUse = false;
    }
    const bool nested = std::exchange(keptInUse, true);
  } claim;
  fmt::memory_buffer own;
  fmt::memory_buffer& line = claim.nested ? own : kept;
  line.clear();
  line.append(prefix.data(), prefix.data() + prefix.size());
  fmt::vformat_to(fmt::appender(line), pattern, args);
  Write(type, {line.data(), line.size()});
}

void Log::Write(LogType type, std::string_view text, std::string_view trace) {
  if (!enabled && type != LogType::Exception) return;
  const LogEntry entry{type, text, trace};
  Store(entry);

  static bool announcing = false;
  if (std::this_thread::get_id() != kMainThread || announcing) return;
  announcing = true;
  Guarded("a log listener", [&] { Written().Raise(entry); });
  announcing = false;
}

void Log::Open(const std::string& path) {
  auto sink = std::make_shared<RotatingFile>(path, kMaxFileBytes, kOldFilesKept);
  const std::lock_guard lock(fileMutex);
  file = std::make_unique<spdlog::logger>("game", std::move(sink));
  file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
  file->flush_on(spdlog::level::trace);
  fileIsStandardError = false;
}

void Log::OpenStandardError() {
  const std::lock_guard lock(fileMutex);
  file = std::make_unique<spdlog::logger>("game", std::make_shared<spdlog::sinks::stderr_sink_st>());
  file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
  file->flush_on(spdlog::level::trace);
  fileIsStandardError = true;
}

void Log::Close() {
  const std::lock_guard lock(fileMutex);
  file.reset();
  fileIsStandardError = false;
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
    Log::Write(LogType::Exception, error.what(), where);
  } catch (...) {
    Log::Write(LogType::Exception, "Unknown exception", where);
  }
}

}  // namespace tessaly
