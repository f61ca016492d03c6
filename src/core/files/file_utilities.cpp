/*
 * Reads, writes, lists and deciphers files, mostly under the game's data folder, and reads
 * packaged resources. Relative paths are first resolved against that folder, and one that leads
 * out of it becomes empty, which the saving methods treat as a failure. Failed writes are logged
 * and, when the system refused them, remembered in a shared record. A later storage check uses
 * that record to decide whether to raise the event for a full disk.
 */
#include "core/files/file_utilities.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/base/singleton.h"
#include "core/files/encryption.h"
#include "core/keys/global_key.h"
#include "platform/data/assets.h"
#include "platform/data/json_value.h"
#include "platform/device/device.h"
#include "platform/storage/files.h"

namespace tessaly::core {
namespace {

namespace fs = std::filesystem;

struct StorageEvents : Singleton<StorageEvents> {
  Event<> full;
  /// The reason of a write that the data folder refused since the last report; empty when none was.
  std::string refusal;
  // Stays true for the rest of the engine's run once set.
  bool refusalTold = false;
};

void LogFailedWrite(const FileError& error) {
  Log::Error("Cannot write: {}", error.what());
  FileUtilities::NoteRefusal(error);
}

/// Empty when the path names no file.
std::string Resolve(std::string_view path, bool isAbsolutePath) {
  // An absolute path is taken as given; only relative ones are checked against leaving the data
  // folder.
  return isAbsolutePath || path.empty() ? std::string(path) : FileUtilities::GetWritablePath(path);
}

/// A folder that cannot be made shows as the failure of the write that needs it.
void MakeFolder(const fs::path& folder) {
  std::error_code ignored;
  // With an error code passed in, a failure is stored there rather than thrown.
  fs::create_directories(folder, ignored);
}

std::optional<std::string> ReadGameData(std::string_view name) {
  return Resources::Read(fmt::format("GameData/{}", name));
}

std::optional<std::string> DecryptOrWarn(std::string_view encoded, std::string_view fileName) {
  std::string text = Encryption::Decrypt(encoded, GlobalKey::GetLocalKey());
  // An empty result is how Decrypt reports failure, so a file that holds an enciphered empty text
  // also counts as one that can't be deciphered.
  if (!text.empty()) return text;
  Log::Warning("Can't decrypt file {}", fileName);
  return {};
}

}  // namespace

std::string FileUtilities::GetWritableFolder() { return DataFolder(); }

std::string FileUtilities::GetWritablePath(std::string_view relativePath) {
  // A leading slash does no harm, since the path is appended as text.
  if (IsSafeRelativePath(fmt::format("./{}", relativePath)))
    return fmt::format("{}/{}", GetWritableFolder(), relativePath);
  Log::Error("The path {} leads out of the data folder", relativePath);
  return {};
}

void FileUtilities::CreateDirectory(std::string_view name) { MakeFolder(GetWritablePath(name)); }

std::optional<Bytes> FileUtilities::LoadFile(std::string_view path, bool isAbsolutePath) {
  const std::optional<std::string> content = LoadText(path, isAbsolutePath);
  return content ? std::optional(ToBytes(*content)) : std::nullopt;
}

std::optional<std::string> FileUtilities::LoadText(std::string_view path, bool isAbsolutePath) {
  return ReadTextFile(Resolve(path, isAbsolutePath));
}

bool FileUtilities::IsFileExist(std::string_view path, bool isAbsolutePath) {
  const fs::path file = Resolve(path, isAbsolutePath);
  // Asking has a side effect: the parent folder is made, even when the answer is no.
  MakeFolder(file.parent_path());
  return FileExists(file);
}

bool FileUtilities::DeleteFile(std::string_view path, bool isAbsolutePath) {
  return RemoveFile(Resolve(path, isAbsolutePath));
}

std::optional<std::vector<std::string>> FileUtilities::GetFiles(std::string_view folder, bool isAbsolutePath) {
  std::error_code error;
  const fs::directory_iterator entries(Resolve(folder, isAbsolutePath), error);
  // A folder that cannot be opened gives nothing, while one without files gives an empty list.
  if (error) return {};
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : entries) {
    if (FileExists(entry)) files.push_back(entry.path());
  }
  // A directory is walked in no set order, so sorting makes the result repeatable.
  std::ranges::sort(files);
  return files;
}

std::optional<std::string> FileUtilities::SaveFile(ByteView bytes, std::string_view path, bool isAbsolutePath) {
  const std::string file = Resolve(path, isAbsolutePath);
  // SaveFileOtherThread returns an empty path without writing, which would pass for a saved file
  // if it were let through.
  if (file.empty()) return {};
  try {
    return SaveFileOtherThread(bytes, file);
  } catch (const FileError& error) {
    LogFailedWrite(error);
    return {};
  }
}

std::optional<std::string> FileUtilities::SaveFileMakingFolder(ByteView bytes, std::string_view path,
                                                               bool isAbsolutePath, bool durable) {
  const std::string file = Resolve(path, isAbsolutePath);
  if (file.empty()) return {};
  MakeFolderOf(file);
  try {
    ReplaceFile(file, bytes, {.durable = durable});
    return file;
  } catch (const FileError& error) {
    LogFailedWrite(error);
    return {};
  }
}

std::optional<std::string> FileUtilities::SaveFileOrReport(ByteView bytes, std::string_view path, bool isAbsolutePath) {
  std::optional<std::string> saved = SaveFile(bytes, path, isAbsolutePath);
  // A path that was rejected also arrives here. It notes no refusal of its own, so it raises the
  // event only if the disk is full or an earlier refusal is still waiting.
  if (!saved) ReportIfStorageFull();
  return saved;
}

// Lets a FileError reach the caller. Logging it here would touch the shared storage record, which
// belongs to the main thread.
std::string FileUtilities::SaveFileOtherThread(ByteView bytes, const std::string& absolutePath) {
  if (!absolutePath.empty()) ReplaceFile(absolutePath, bytes);
  return absolutePath;
}

KeptSave FileUtilities::KeptFile(std::string_view path) { return KeptSave(GetWritablePath(path)); }

bool FileUtilities::SaveKept(KeptSave& save, ByteView bytes) {
  try {
    save.Write(bytes);
    return true;
  } catch (const FileError& error) {
    LogFailedWrite(error);
    return false;
  }
}

bool FileUtilities::IsStorageFull() { return Device::FreeMegabytes() < 1; }

void FileUtilities::ReportIfStorageFull() {
  StorageEvents& storage = *StorageEvents::Instance();
  // Raised on each call while the disk is full, unlike a refusal. It returns before the stored
  // refusal is taken, so that one is kept for a later call.
  if (IsStorageFull()) return StorageFull().Raise();
  // Kept so that a save that the data folder refuses is told to the player as a full disk is (a failure reported
  // nowhere), since the remedy is theirs alike. Once: every later save meets the same refusal, and a folder found so at
  // the start has been told already.
  const std::string refusal = std::exchange(storage.refusal, {});
  // The order of the tests matters: without a refusal the flag is left alone, so the single report
  // is not used up by a call that had nothing to tell.
  if (refusal.empty() || std::exchange(storage.refusalTold, true)) return;
  if (!Engine::Current().StorageProblem().empty()) return;
  Log::Warning("Cannot write to the data folder {}: {}", GetWritableFolder(), refusal);
  StorageFull().Raise();
}

void FileUtilities::NoteRefusal(const FileError& error) {
  // Only the latest reason is kept. Other write errors leave the record as it was.
  if (error.IsRefused()) StorageEvents::Instance()->refusal = std::generic_category().message(error.code);
}

Event<>& FileUtilities::StorageFull() { return StorageEvents::Instance()->full; }

std::string FileUtilities::EncodeData(std::string_view text) {
  return Encryption::Encrypt(text, GlobalKey::GetLocalKey());
}

std::string FileUtilities::DecodeData(std::string_view text) {
  const std::optional<Bytes> plain = Encryption::DecryptToBytes(text, GlobalKey::GetLocalKey());
  // Text that cannot be deciphered is returned unchanged, so unenciphered input passes through,
  // with a warning in the log. Working from the optional bytes lets an enciphered empty text come
  // back empty and not as its cipher.
  return std::string(plain ? AsText(*plain) : text);
}

// A missing resource and an empty one both give the empty text.
std::string FileUtilities::LoadFileFromResource(std::string_view name) { return ReadGameData(name).value_or(""); }

void FileUtilities::SaveFileFromResources(std::string_view name) {
  // The copy keeps its name but lands directly in the data folder, without "GameData/". A missing
  // resource writes nothing, and the caller is not told whether the save worked.
  if (const std::optional<std::string> content = ReadGameData(name)) SaveFile(AsBytes(*content), name);
}

void FileUtilities::SaveFileToResource(ByteView, std::string_view, bool) {}

std::optional<std::string> FileUtilities::DecryptFile(std::string_view fileName, bool isAbsolutePath) {
  const std::optional<std::string> encoded = LoadText(fileName, isAbsolutePath);
  // A missing file and one that can't be deciphered both give nothing; only the log tells them
  // apart.
  if (encoded) return DecryptOrWarn(*encoded, fileName);
  Log::Info("{} not exist, returning null", fileName);
  return {};
}

std::optional<std::string> FileUtilities::DecryptResource(std::string_view fileName) {
  const std::optional<std::string> encoded = ReadGameData(fileName);
  // A missing resource gives nothing without a log line, unlike a missing file above.
  return encoded ? DecryptOrWarn(*encoded, fileName) : std::nullopt;
}

bool FileUtilities::Fill(std::string_view json, void* record, const Shape& shape, const char* kind,
                         std::string_view source) {
  const Json document = ParseJson(json);
  try {
    // The shape tells the reader how the untyped record is laid out, so the two must describe the
    // same type.
    ReadJsonValue(record, shape, document);
    return true;
  } catch (const std::exception&) {
    Log::Info("Failed to de-serialize object for {}{}", kind, source);
    return false;
  }
}

}  // namespace tessaly::core
