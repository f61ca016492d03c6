// Whole files, read and replaced so that neither a full disk nor a kill can damage one. Usable from any thread,
// without an engine.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/base/bytes.h"

namespace tessaly {

/// A file operation that the system refused. The message names the file and the reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  FileError(const std::string& message, int code) : std::runtime_error(message), code(code) {}

  /// Whether the system refused the step for want of permission, as in a folder that takes no new file.
  bool IsRefused() const;

  int code = 0;  ///< The `errno` value, 0 when the system gave none.
};

/// False for a folder.
bool FileExists(const std::filesystem::path& path);

/// Nothing when there is no such file. Throws `FileError` for one that is there and cannot be read, so that a caller
/// does not mistake it for a fresh start and write over it.
std::optional<Bytes> ReadFile(const std::filesystem::path& path);
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

struct WriteOptions {
  /// Waits until the data is on the disk. A cache that can be fetched again may do without.
  bool durable = true;
  bool ownerOnly = false;
};

/// Creates the folder that a file goes in, when it is missing. Throws `FileError`.
void MakeFolderOf(const std::filesystem::path& path);

/// Writes beside the file and renames, creating its folder first. Throws `FileError`, and then the old file is whole.
void ReplaceFile(const std::filesystem::path& path, ByteView content, WriteOptions options = {});
void ReplaceFile(const std::filesystem::path& path, std::string_view content, WriteOptions options = {});

/// False when there was no such file, or it could not be removed.
bool RemoveFile(const std::filesystem::path& path);

/// Renames a file that failed to load to "<name>.damaged" (then ".damaged-2", and so on) and gives its new path.
/// Throws `FileError`.
std::filesystem::path SetAside(const std::filesystem::path& path);

/// Whether a path from outside stays below the folder that it is joined to: not empty, not absolute, no ".." part.
bool IsSafeRelativePath(std::string_view path);

/// The room left on the disk that holds `folder`. A disk that does not say counts as roomy.
std::uint64_t FreeBytes(const std::filesystem::path& folder);

}  // namespace tessaly
