/*
 * Does file work through POSIX descriptors and std::filesystem, asking the fault hook before each
 * step and turning a failed step into a `FileError` in most operations. A replacement takes the
 * path's writer lock, makes the folder, fills and syncs a draft, then renames it over the target
 * and syncs the folder. That order matters, because until the rename the old file is untouched.
 * Reading takes no lock, since a rename swaps the whole file at once.
 */
#include "platform/storage/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <mutex>

#include "platform/storage/disk_faults.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlockSize = 64 * 1024;

class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags, mode_t mode = 0) : value(::open(path.c_str(), flags | O_CLOEXEC, mode)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (value >= 0) ::close(value);
  }

  const int value;
};

[[noreturn]] void Fail(const fs::path& path, int error) {
  throw FileError(path.string() + ": " + std::generic_category().message(error), error);
}

// An injected error leaves by the same `Fail` as a real one, so callers cannot tell them apart.
// The path is the target's, even while the draft is being written.
void BeginStep(FileStep step, const fs::path& path) {
  if (const int error = DiskFaults::ErrorFor(step, path)) Fail(path, error);
}

/// Writers of one file take turns, so that its draft can have one fixed name and a kill leaves no litter for good.
std::mutex& WriterLockFor(const fs::path& path) {
  // Equal paths hash to the same lock. Different paths may share one too, which only makes their
  // writers wait, as no writer holds two.
  static std::array<std::mutex, 64> locks;
  return locks[fs::hash_value(path) % locks.size()];
}

void WriteDraft(const fs::path& draft, const fs::path& path, ByteView content, WriteOptions options) {
  BeginStep(FileStep::Create, path);
  ::unlink(draft.c_str());  // A leftover would keep its old permissions.
  // O_EXCL makes sure the file is new, so that the mode given here applies. The umask may still
  // narrow 0666.
  const Descriptor file(draft, O_WRONLY | O_CREAT | O_EXCL, options.ownerOnly ? 0600 : 0666);
  if (file.value < 0) Fail(path, errno);

  // A write may take less than it was offered, so the rest goes round again, as does one
  // interrupted by a signal. If each write is taken whole, 150,000 bytes go as 65,536, 65,536 and
  // 18,928, which asks the hook three times. Empty content asks it never.
  while (!content.empty()) {
    BeginStep(FileStep::Write, path);
    const ssize_t written = ::write(file.value, content.data(), std::min(content.size(), kBlockSize));
    if (written < 0 && errno != EINTR) Fail(path, errno);
    if (written > 0) content = content.subspan(written);
  }

  if (!options.durable) return;
  // Must come before the rename, or a power cut could leave the new name on data that never
  // reached the disk.
  BeginStep(FileStep::Sync, path);
  if (::fsync(file.value) != 0) Fail(path, errno);
}

/// Makes a rename outlast a power cut. The new file is in place whatever this does, so a failure is not reported.
void SyncFolderOf(const fs::path& path) {
  const Descriptor folder(path.has_parent_path() ? path.parent_path() : ".", O_RDONLY | O_DIRECTORY);
  if (folder.value >= 0) ::fsync(folder.value);
}

template <class Buffer>
std::optional<Buffer> ReadWhole(const fs::path& path) {
  if (!FileExists(path)) return {};
  BeginStep(FileStep::Read, path);
  const Descriptor file(path, O_RDONLY);
  if (file.value < 0) Fail(path, errno);

  std::error_code unknownSize;
  const std::uintmax_t size = fs::file_size(path, unknownSize);
  // For a file of 10 bytes the buffer has 11: one read fills 10, the next gets 0 and ends the
  // loop. The size is only a first guess, and a file that has grown since is still read to its
  // end.
  Buffer content((unknownSize ? 0 : size) + 1, 0);  // The spare byte lets the end be seen without growing.
  for (std::size_t filled = 0;;) {
    if (filled == content.size()) content.resize(filled + kBlockSize);
    const ssize_t count = ::read(file.value, content.data() + filled, content.size() - filled);
    if (count < 0 && errno != EINTR) Fail(path, errno);
    if (count > 0) filled += count;
    if (count == 0) {
      content.resize(filled);
      return content;
    }
  }
}

}  // namespace

bool FileError::IsRefused() const { return code == EACCES || code == EPERM || code == EROFS; }

void MakeFolderOf(const fs::path& path) {
  BeginStep(FileStep::MakeFolder, path);
  std::error_code error;
  // A folder that is already there is no error, and a bare file name has no folder to make.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  if (error) Fail(path, error.value());
}

bool FileExists(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::optional<Bytes> ReadFile(const fs::path& path) { return ReadWhole<Bytes>(path); }
std::optional<std::string> ReadTextFile(const fs::path& path) { return ReadWhole<std::string>(path); }

void ReplaceFile(const fs::path& path, ByteView content, WriteOptions options) {
  const std::lock_guard turn(WriterLockFor(path));
  MakeFolderOf(path);
  const fs::path draft = path.string() + ".draft";
  try {
    WriteDraft(draft, path, content, options);
    BeginStep(FileStep::Rename, path);
    if (::rename(draft.c_str(), path.c_str()) != 0) Fail(path, errno);
  } catch (const FileError&) {
    ::unlink(draft.c_str());
    // The caller gets the first error, whatever became of removing the draft.
    throw;
  }
  if (options.durable) SyncFolderOf(path);
}

void ReplaceFile(const fs::path& path, std::string_view content, WriteOptions options) {
  ReplaceFile(path, AsBytes(content), options);
}

bool RemoveFile(const fs::path& path) {
  return FileExists(path) && DiskFaults::ErrorFor(FileStep::Remove, path) == 0 && ::unlink(path.c_str()) == 0;
}

fs::path SetAside(const fs::path& path) {
  BeginStep(FileStep::Rename, path);
  fs::path aside = path.string() + ".damaged";
  // Not only files: a rename would also take the place of an empty folder.
  const auto taken = [](const fs::path& name) {
    std::error_code error;
    // Looks at the link itself, so a link to nothing also counts as taken and is not replaced.
    return fs::exists(fs::symlink_status(name, error));
  };
  for (int number = 2; taken(aside); ++number) aside = path.string() + ".damaged-" + std::to_string(number);
  if (::rename(path.c_str(), aside.c_str()) != 0) Fail(path, errno);
  return aside;
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  const fs::path parts(path);
  // Compares whole parts, so "a/..b" passes while "a/../b" fails, even though it would end up
  // inside the folder.
  return parts.is_relative() && std::ranges::none_of(parts, [](const fs::path& part) { return part == ".."; });
}

std::uint64_t FreeBytes(const fs::path& folder) {
  if (const auto faked = DiskFaults::FakedFreeBytes()) return *faked;
  std::error_code error;
  const fs::space_info space = fs::space(folder, error);
  return error ? std::numeric_limits<std::uint64_t>::max() : space.available;
}

}  // namespace tessaly
