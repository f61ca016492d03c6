#include "platform/services/event_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/engine.h"
#include "platform/time/date_time.h"

namespace tessaly {
namespace {

constexpr off_t kMaxBytes = 512 << 10;

/// Appends to the file itself, never through a link in its place: what is there is removed and a file of our own
/// made. Gives -1 when neither works.
int OpenOwnFile(const std::filesystem::path& path) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  const int file = ::open(path.c_str(), kFlags, 0666);
  if (file >= 0 || errno != ELOOP) return file;
  ::unlink(path.c_str());
  return ::open(path.c_str(), kFlags | O_EXCL, 0666);
}

}  // namespace

EventFile::EventFile(std::string_view name) : path(DataFolder() / "analytics" / (std::string(name) + ".jsonl")) {}

EventFile::~EventFile() { Close(); }

void EventFile::Append(const ValueMap& fields) {
  std::string& out = Begin();
  for (const auto& [name, value] : fields) {
    // The time is always the file's own, and last.
    if (name == "time") continue;
    AppendJson(out, std::string_view(name));
    out += ':';
    AppendJson(out, value);
    out += ',';
  }
  Commit();
}

std::string& EventFile::Begin() {
  line.assign(1, '{');
  return line;
}

void EventFile::Commit() {
  std::error_code ignored;
  if (file >= 0 && size >= kMaxBytes) {
    Close();
    std::filesystem::rename(path, std::filesystem::path(path).replace_extension(".1.jsonl"), ignored);
  }
  if (file < 0) {
    std::filesystem::create_directories(path.parent_path(), ignored);
    // Kept against input handled unsafely: a link in the place of the file would have the player's and the device's
    // ids appended to whatever file it names.
    file = OpenOwnFile(path);
    struct stat status {};
    size = file >= 0 && ::fstat(file, &status) == 0 ? status.st_size : 0;
  }
  line += R"("time":")";
  DateTime::UtcNow().IsoTo(line);
  line += "\"}\n";
  for (std::string_view rest = line; file >= 0 && !rest.empty();) {
    const ssize_t written = ::write(file, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    // The line is lost; the next one opens the file afresh.
    if (written <= 0) return Close();
    rest.remove_prefix(std::size_t(written));
    size += written;
  }
}

void EventFile::Close() {
  if (file >= 0) ::close(file);
  file = -1;
}

}  // namespace tessaly
