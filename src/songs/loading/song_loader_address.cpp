// Loading from the two addresses in a song's record, one file after the other.
#include "core/files/file_utilities.h"
#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/web/web.h"
#include "songs/loading/content_cache.h"
#include "songs/loading/song_loader.h"

namespace tessaly::songs {
namespace {

using core::FileUtilities;

constexpr char kStorageFull[] = "There is no room to keep the backing track";

struct SongFile {
  SongFile(const SongDataModel& song, const std::string& url)
      : name(Replace(Split(url, '/').back(), "+", "_")), cachePath(fmt::format("songs/{}{}", song.version, name)) {}

  std::optional<Bytes> ReadCached() const {
    ClearCachePlace(cachePath);
    std::optional<Bytes> bytes;
    Guarded("reading a cached song", [&] { bytes = FileUtilities::LoadFile(cachePath); });
    return bytes;
  }

  std::optional<Bytes> ReadPackaged() const {
    const auto bytes = Resources::Read("songs/" + name);
    return bytes && !bytes->empty() ? std::optional(ToBytes(*bytes)) : std::nullopt;
  }

  std::string name;
  std::string cachePath;
};

}  // namespace

Routine SongLoader::QUILLLoad(Ref<SongLoader> loader, Song song, LoadCallbacks callbacks) {
  const SongFile file(*song, song->audioURL);
  const auto level = std::make_shared<LevelDataModel>();
  level->songData = song;
  level->fileNamePath = FileUtilities::GetWritablePath(file.cachePath);
  level->HasBackgroundMusic = song->HasBackgroundMusic();

  if (level->HasBackgroundMusic) ClearCachePlace(file.cachePath);
  if (level->HasBackgroundMusic && FileUtilities::IsFileExist(file.cachePath)) {
    // A cached track that is no sound goes, and is fetched below like a missing one.
    if (auto track = co_await ReadCachedTrack(file.cachePath)) KeepDecodedTrack(*level, std::move(track));
  }
  if (level->HasBackgroundMusic && !FileUtilities::IsFileExist(file.cachePath)) {
    std::optional<Bytes> track;
    if (song->isLocalFile) track = file.ReadPackaged();
    if (!track && Web::IsReachable()) {
      const Callback<float> progress =
          Unowned([report = callbacks.OnDownloadProgress](float done) { QUILLLoadAudioProgress(report, done); });
      Fetched fetched = co_await Fetch(song->audioURL, kStallSeconds, progress);
      if (!fetched.bytes) co_return callbacks.OnDownloadError(fetched.error);
      track = std::move(fetched.bytes);
      level->gameMusicClip = AudioClip::FromBytes(*track, file.name);
    }
    // Kept so that a full disk does not leave a stuck screen: the storage dialog may be closed with Back, and the
    // loader still needs an end, or it would spin for ever with nothing to tap beneath it.
    if (track && SaveToCache(*track, file.cachePath) == CacheSave::StorageFull) {
      co_return callbacks.OnDownloadError(kStorageFull);
    }
    level->HasBackgroundMusic = track.has_value();
    level->IsOfflineMode = !track;
  }
  if (song->HasBackgroundMusic()) callbacks.OnDownloadProgress(quillAudioPercent);
  co_await QUILLLoadMidiFile(loader, level, callbacks);
}

Routine SongLoader::QUILLLoadMidiFile(Ref<SongLoader> loader, Level level, LoadCallbacks callbacks) {
  const SongDataModel& song = *level->songData;
  const SongFile file(song, song.songURL);
  std::optional<Bytes> midi = file.ReadCached();
  if (!midi) {
    if (song.isLocalFile) midi = file.ReadPackaged();
    if (!midi) {
      const Callback<float> progress = MidiProgress(callbacks);
      Fetched fetched = co_await Fetch(song.songURL, kStallSeconds, progress);
      midi = fetched.bytes ? std::move(fetched.bytes) : file.ReadPackaged();
      if (!midi) co_return callbacks.OnDownloadError(fetched.error);
    }
    SaveToCache(*midi, file.cachePath);
  }
  callbacks.OnDownloadProgress(1);
  callbacks.OnDownloadComplete();
  ParseFile(loader, {std::move(*midi), Contains(file.name, "encrypted"), file.cachePath}, level, callbacks);
}

}  // namespace tessaly::songs
