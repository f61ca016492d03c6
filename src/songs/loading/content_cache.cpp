/*
 * Fetches song files and looks after their copies in the data folder. A caller clears the cache
 * place first, then tests whether the file exists, and fetches and saves it if not. Trouble while
 * saving becomes a log line and a return value, and a full disk also raises the storage event. A
 * copy that proves useless is moved away or deleted, so that the existence test leads to a fresh
 * fetch.
 */
#include "songs/loading/content_cache.h"

#include "core/files/file_utilities.h"
#include "core/net/asset_downloader.h"
#include "platform/base/log.h"
#include "platform/storage/files.h"
#include "state/game_manager.h"

namespace tessaly::songs {

using core::FileUtilities;

// Both callbacks finish the same answer, so a failed transfer comes back as a value with the error
// and no bytes.
Task<Fetched> Fetch(std::string url, float stallSeconds, Callback<float> onProgress) {
  const Answer<Fetched> answer;
  const auto finish = answer.Receiver<Fetched>();
  core::AssetDownloader::Instance()->DownloadAsset(
      url, std::move(onProgress), Unowned([finish](const std::string& error) {
        finish({std::nullopt, error});
      }),
      Unowned([finish](const WebRequest& request) { finish({ToBytes(AsText(request.Data()))}); }), stallSeconds);
  co_await answer;
  co_return std::move(*answer);
}

std::string CacheUrl(std::string_view path) { return "file://" + FileUtilities::GetWritablePath(path); }

CacheSave SaveToCache(ByteView bytes, std::string_view path) {
  try {
    return FileUtilities::SaveFileMakingFolder(bytes, path, false, false) ? CacheSave::Saved : CacheSave::NotSaved;
  } catch (const FileError& error) {
    Log::Error("Error: {}", error.what());
    // The disk is checked only after a throw. NotSaved lets a caller go on with the bytes it still
    // holds in memory.
    if (!FileUtilities::IsStorageFull()) return CacheSave::NotSaved;
    FileUtilities::StorageFull().Raise();
    return CacheSave::StorageFull;
  }
}

bool SaveContentFile(ByteView data, std::string_view filename) {
  try {
    return FileUtilities::SaveFileMakingFolder(data, filename, false, false).has_value();
  } catch (const FileError& error) {
    const bool full = FileUtilities::IsStorageFull();
    Log::Error("Save file error, filename: {}error: {}{}", filename, error.what(), full ? ", not enough storage" : "");
    if (full) FileUtilities::StorageFull().Raise();
    return false;
  }
}

namespace {

void SetAsideCached(std::string_view path, std::string_view what) {
  const std::string file = FileUtilities::GetWritablePath(path);
  if (file.empty()) return;
  try {
    // The move happens while the arguments are worked out, so this line is logged only once it has
    // succeeded; a FileError leads to the other message instead.
    Log::Warning("The cached song file {} {}; it is set aside as {} and fetched again", path, what,
                 SetAside(file).string());
  } catch (const FileError& error) {
    Log::Warning("The cached song file {} {}, and cannot be set aside: {}", path, what, error.what());
  }
}

}  // namespace

// Kept so that a song whose cached file cannot be read or replaced is not lost for good (a plainly wrong result):
// each try would meet the same folder, link or unreadable file, and fail as the one before.
void ClearCachePlace(std::string_view path) {
  std::error_code unknown;
  // symlink_status does not follow links, so a link to a regular file still counts as a link and
  // is set aside.
  const std::filesystem::file_status status =
      std::filesystem::symlink_status(FileUtilities::GetWritablePath(path), unknown);
  if (unknown || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return;
  SetAsideCached(path, std::filesystem::is_symlink(status) ? "is a link" : "is not a file");
}

void SetAsideUnreadable(std::string_view path, std::string_view reason) {
  SetAsideCached(path, fmt::format("could not be read ({})", reason));
}

// Takes the path by value, since the routine uses it again after waiting for the decoder.
Task<std::shared_ptr<AudioClip>> ReadCachedTrack(std::string path) {
  const std::shared_ptr<AudioClip> clip = AudioClip::FromFile(FileUtilities::GetWritablePath(path));
  co_await *clip;
  if (clip->IsReady()) co_return clip;
  Log::Warning("The cached backing track {} is no sound and is fetched again", path);
  // Kept so that a damaged copy does not stop the song for good (a plainly wrong result): the next try fetches it anew.
  FileUtilities::DeleteFile(path);
  co_return nullptr;
}

void KeepDecodedTrack(LevelDataModel& level, std::shared_ptr<AudioClip> track) {
  if (!state::Configs().EnableABSuper) level.gameMusicClip = std::move(track);
}

}  // namespace tessaly::songs
