/*
 * Keeps one file per downloaded address and a list that tells which version each file holds.
 * `Store` writes the file, then the entry, then the whole list; `CurrentCopy` answers from the
 * entry and drops it when the version or the file no longer fits. These methods load the list
 * first through `Initialize`.
 */
#include "core/net/downloaded_assets.h"

#include "core/files/file_utilities.h"
#include "platform/base/log.h"
#include "platform/crypto/hash.h"
#include "platform/storage/files.h"
#include "platform/time/date_time.h"

namespace tessaly::core {
namespace {

/// The same in every run and on every machine.
std::int32_t StableHash(std::string_view text) {
  const Bytes digest = Sha256(AsBytes(text));
  // Takes the first four bytes, highest first: 0, 0, 1, 2 give 258. A first byte from 128 up makes
  // the number negative, so a file name may hold a minus sign.
  return digest[0] << 24 | digest[1] << 16 | digest[2] << 8 | digest[3];
}

// The version is no part of the name, so a new version of an address gets the same name as the old
// one.
std::string CopyName(std::string_view url) { return fmt::format("{}{}", StableHash(url), StableHash(LastPartOf(url))); }

}  // namespace

std::string_view LastPartOf(std::string_view url) {
  const size_t slash = url.rfind('/');
  return slash == url.npos ? url : url.substr(slash);
}

void DownloadedAssetItem::Reflect(Type<DownloadedAssetItem>& type) {
  type.Field("url", &DownloadedAssetItem::url)
      .Field("localPath", &DownloadedAssetItem::localPath)
      .Field("version", &DownloadedAssetItem::version)
      .Field("dateCreated", &DownloadedAssetItem::dateCreated);
}

void DownloadedAssetDatabase::Reflect(Type<DownloadedAssetDatabase>& type) {
  type.Field("assets", &DownloadedAssetDatabase::assets);
}

std::optional<std::string> DownloadedAssetDatabase::CurrentCopy(const std::string& url, int version) {
  Initialize();
  const auto item = assets.find(url);
  if (item == assets.end()) return {};
  const std::string path = item->second.localPath;
  if (item->second.version == version && !path.empty() && FileUtilities::IsFileExist(path, true)) return path;
  Remove(url);
  return {};
}

void DownloadedAssetDatabase::Store(const std::string& url, int version, ByteView content) {
  // Without this, a first call to `Store` would write a list that holds the new entry alone over
  // the stored one.
  Initialize();
  std::string path;
  try {
    path = FileUtilities::SaveFileMakingFolder(content, CopyName(url)).value_or("");
  } catch (const FileError& error) {
    Log::Error("Error: {}", error.what());
    FileUtilities::ReportIfStorageFull();
  }
  // Listed even when the write failed; the empty path makes `CurrentCopy` treat the entry as a
  // miss and remove it.
  assets[url] = {.url = url, .localPath = path, .version = version, .dateCreated = DateTime::UtcNow().ToIso()};
  FileUtilities::SerializeObjectToFile(*this, kFileName);
}

void DownloadedAssetDatabase::Remove(const std::string& url) {
  Initialize();
  const auto item = assets.find(url);
  if (item == assets.end()) return;
  if (!item->second.localPath.empty()) FileUtilities::DeleteFile(item->second.localPath, true);
  assets.erase(url);
}

void DownloadedAssetDatabase::Initialize() {
  // The flag is set before the read, so a list that cannot be read is not tried again.
  if (std::exchange(isInitialized, true)) return;
  try {
    if (auto stored = FileUtilities::DeserializeObjectFromFile<DownloadedAssetDatabase>(kFileName)) {
      assets = std::move(stored->assets);
    }
  } catch (const std::exception&) {
    // Against a stuck screen: a list that is no JSON would end the first cached fetch with neither answer.
  }
}

}  // namespace tessaly::core
