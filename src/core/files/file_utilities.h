// Files in the data folder, and the local encoding in which saves and cached configuration are kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/event.h"
#include "platform/data/json.h"
#include "platform/storage/kept_save.h"

namespace tessaly::core {

/// A path is taken below the data folder unless `isAbsolutePath` is set. An empty path, and a relative one with a ".."
/// part, name no file: they give nothing and write nothing. Main thread only, but for `SaveFileOtherThread`.
class FileUtilities {
 public:
  static std::string GetWritableFolder();
  /// Empty for a path that would leave the folder.
  static std::string GetWritablePath(std::string_view relativePath);
  static void CreateDirectory(std::string_view name);

  /// Throws for a file that is there and cannot be read.
  static std::optional<Bytes> LoadFile(std::string_view path, bool isAbsolutePath = false);
  static std::optional<std::string> LoadText(std::string_view path, bool isAbsolutePath = false);
  /// Also creates the file's folder, for the download that usually follows.
  static bool IsFileExist(std::string_view path, bool isAbsolutePath = false);
  static bool DeleteFile(std::string_view path, bool isAbsolutePath = false);
  /// The full paths of the files directly in a folder, sorted.
  static std::optional<std::vector<std::string>> GetFiles(std::string_view folder, bool isAbsolutePath = false);

  /// Replaces the file in one step and gives its full path. A failure is logged, keeps the old file and gives nothing.
  // Kept so that a failed save is never reported as saved: the callers test the answer and keep their data to try
  // again.
  static std::optional<std::string> SaveFile(ByteView bytes, std::string_view path, bool isAbsolutePath = false);
  /// `SaveFile` for the writers that tell the player of a full disk: a failure also runs `ReportIfStorageFull`.
  /// The writers of songs, samples and downloads use `SaveFileMakingFolder` instead.
  static std::optional<std::string> SaveFileOrReport(ByteView bytes, std::string_view path,
                                                     bool isAbsolutePath = false);
  /// Makes the file's folder first, and throws `FileError` when it cannot; then saves as `SaveFile` does, which logs a
  /// failed write itself. So only a step around the write reaches a writer that reports a full disk, as the song
  /// files, samples, downloads and configuration texts do.
  static std::optional<std::string> SaveFileMakingFolder(ByteView bytes, std::string_view path,
                                                         bool isAbsolutePath = false, bool durable = true);
  /// Any thread. Throws `FileError`.
  static std::string SaveFileOtherThread(ByteView bytes, const std::string& absolutePath);

  /// A save of the player's progress, below the data folder, that keeps its last good copy beside it.
  static KeptSave KeptFile(std::string_view path);
  /// Writes it as `SaveFile` does: a failure is logged, keeps the old file and gives false.
  static bool SaveKept(KeptSave& save, ByteView bytes);

  /// Less than a megabyte is free.
  static bool IsStorageFull();
  /// For a writer whose save has failed: raises `StorageFull` when that is the reason, or, once a run, when the data
  /// folder refused a write for want of permission.
  static void ReportIfStorageFull();
  /// Remembers a failed write that the folder refused, for `ReportIfStorageFull`. The savers here do it themselves.
  static void NoteRefusal(const FileError& error);
  static Event<>& StorageFull();

  static std::string EncodeData(std::string_view text);
  /// A text that does not decode comes back unchanged, so plain files are accepted too.
  static std::string DecodeData(std::string_view text);

  /// The built-in resource "GameData/<name>": its text (empty when missing), and a copy of it in the data folder.
  static std::string LoadFileFromResource(std::string_view name);
  static void SaveFileFromResources(std::string_view name);
  /// Does nothing: the built-in resources are made when the game is built, and never written while it runs.
  static void SaveFileToResource(ByteView bytes, std::string_view fileName, bool refresh);

  /// These three throw for a text that is not JSON. A document that does not fit is logged, and gives what did fit.
  template <class T>
  static T DeserializeObject(std::string_view json) {
    T record{};
    Fill(json, &record, ShapeOf<T>(), "data: ", json);
    return record;
  }

  /// Nothing when the file is missing or is not in the local encoding.
  template <class T>
  static std::optional<T> DeserializeObjectFromFile(std::string_view fileName, bool isAbsolutePath = false) {
    return RecordOf<T>(DecryptFile(fileName, isAbsolutePath), fileName);
  }

  template <class T>
  static std::optional<T> DeserializeObjectFromResource(std::string_view fileName) {
    return RecordOf<T>(DecryptResource(fileName), fileName);
  }

  /// Writes the record's JSON in the local encoding; false when that failed.
  template <class T>
  static bool SerializeObjectToFile(const T& record, std::string_view fileName, bool isAbsolutePath = false,
                                    bool isSaveResource = false) {
    const std::string encoded = EncodeData(ToJson(record));
    if (isSaveResource) SaveFileToResource(AsBytes(encoded), fileName, false);
    return SaveFile(AsBytes(encoded), fileName, isAbsolutePath).has_value();
  }

 private:
  friend class GenericSaveLoad;

  static std::optional<std::string> DecryptFile(std::string_view fileName, bool isAbsolutePath);
  static std::optional<std::string> DecryptResource(std::string_view fileName);
  static bool Fill(std::string_view json, void* record, const Shape& shape, const char* kind, std::string_view source);

  template <class T>
  static std::optional<T> RecordOf(const std::optional<std::string>& json, std::string_view fileName) {
    std::optional<T> record;
    if (json) Fill(*json, &record.emplace(), ShapeOf<T>(), "file ", fileName);
    return record;
  }
};

}  // namespace tessaly::core
