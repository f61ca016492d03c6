// Whole files for the SDK's caches. Nothing throws, and callbacks come on the main thread in a later frame.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/base/bytes.h"
#include "platform/base/callback.h"

namespace tessaly::content_sdk {

class FileService {
 public:
  using Path = std::filesystem::path;

  /// These answer nothing for a file that is missing or unreadable.
  static void ReadBytesAsync(Path path, Callback<std::optional<Bytes>> done);
  static void ReadTextAsync(Path path, Callback<std::optional<std::string>> done);
  /// UTF-8, or UTF-16 after a byte-order mark. Warns, and gives an empty text, when there is no file to read.
  static std::string ReadText(const Path& path);

  /// Writes land in the order of the calls, each by rename. `done` is given the reason for a failure, else an empty
  /// text. Empty content fails, and so does an existing file without `overwrite`.
  static void WriteAsync(Path path, std::string text, bool overwrite, Callback<const std::string&> done = {});
  static void WriteAsync(Path path, ByteView bytes, bool overwrite, Callback<const std::string&> done = {}) {
    WriteAsync(std::move(path), std::string(AsText(bytes)), overwrite, std::move(done));
  }

  static bool FileExist(const Path& path);
  static Path GetStreamingAssetPath();
};

using IFileService = FileService;

}  // namespace tessaly::content_sdk
