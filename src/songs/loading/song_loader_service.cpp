// Loading through the content service, both files side by side.
#include "content_sdk/lumo_sdk.h"
#include "core/files/file_utilities.h"
#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "songs/loading/content_cache.h"
#include "songs/loading/song_loader.h"

namespace tessaly::songs {
namespace {

using content_sdk::DownloadInfo;
using content_sdk::LumoSDK;
using content_sdk::SingleSongResponse;
using core::FileUtilities;

struct ContentFile {
  ContentFile(const SongDataModel& song, std::string_view extension) {
    const std::string stem = fmt::format("songs/{}_{}", song.ID, Replace(Split(song.name, '/').back(), " ", ""));
    packagedName = fmt::format("{}.{}", stem, extension);
    cachePath = fmt::format("{}_{}.{}", stem, song.version, extension);
  }

  std::string packagedName;
  std::string cachePath;
  std::string slotId;  ///< Empty when the song's detail names no such file.
};

bool IsMarkedPlain(const content_sdk::Content& content) {
  for (const std::string& part : Split(content.content_type, '-')) {
    if (Trim(part) == "Unencrypted") return true;
  }
  return false;
}

/// Empty when the service does not answer.
Task<std::vector<content_sdk::Content>> AskForContents(std::string songId) {
  const Answer<SingleSongResponse> detail;
  LumoSDK::Instance()->SendEventSongRequest(songId);
  LumoSDK::Instance()->GetSong(songId, Unowned([fail = detail.Receiver()](const std::string&) { fail({}); }),
                               detail.Receiver());
  co_await detail;
  co_return std::move(detail->contents).value_or(std::vector<content_sdk::Content>());
}

/// Where a file in the cache came from.
struct Source {
  std::string url;
  std::string sdkCopy;  ///< The content SDK's own cached copy, when that is what it gave; else empty.
};

/// Puts one file into the cache and tells where it came from, or none when it cannot be had.
Task<std::optional<Source>> Lumo_Download(SongLoader::Song song, ContentFile file, Callback<float> onProgress) {
  Source source;
  ClearCachePlace(file.cachePath);
  if (!FileUtilities::IsFileExist(file.cachePath)) {
    if (song->isLocalFile) {
      if (const auto bytes = Resources::Read(file.packagedName)) SongLoader::SaveData(AsBytes(*bytes), file.cachePath);
    } else {
      const Answer<Source> answer;
      const auto finish = answer.Receiver();
      const auto save = [finish, path = file.cachePath](const DownloadInfo& info) {
        SongLoader::SaveData(info.Bytes, path);
        finish({info.Url, info.Url == DownloadInfo::FILE_CACHE ? info.LocalPath : ""});
      };
      LumoSDK::Instance()->DownloadContent(
          file.slotId, song->LumoId, Unowned([finish](const std::string&) { finish({}); }), Unowned(save), onProgress);
      co_await answer;
      source = *answer;
    }
  }
  if (!FileUtilities::IsFileExist(file.cachePath)) co_return std::nullopt;
  if (Trim(source.url).empty()) source.url = CacheUrl(file.cachePath);
  co_return source;
}

/// The MIDI file, put into the cache and read back from it. After a failure, which has been reported, the bytes are
/// none.
Task<std::pair<Fetched, Source>> Lumo_Load_Midi(SongLoader::Song song, ContentFile file, Callback<float> onProgress,
                                                Callback<float> readProgress) {
  const auto source = co_await Lumo_Download(song, file, onProgress);
  if (!source) co_return {{.error = "Can NOT load file."}, {}};
  song->songURL = source->url;
  Fetched read = co_await Fetch(CacheUrl(file.cachePath), SongLoader::kStallSeconds, readProgress);
  if (!read.bytes) SetAsideUnreadable(file.cachePath, read.error);
  co_return {std::move(read), *source};
}

/// A backing track that cannot be had is no error: the run goes without it. A cached copy that is no sound goes, and
/// so does the content SDK's copy that it came from, so that each further try comes nearer to a fresh download.
Routine Lumo_Load_Mp3(SongLoader::Level level, ContentFile file, Callback<float> onProgress) {
  if (file.slotId.empty()) co_return;
  const SongLoader::Song song = level->songData;
  bool cached = FileUtilities::IsFileExist(file.cachePath);
  for (int tries = 0; tries < 3; ++tries) {
    const auto source = co_await Lumo_Download(song, file, onProgress);
    if (!source) co_return;
    if (auto track = co_await ReadCachedTrack(file.cachePath)) {
      KeepDecodedTrack(*level, std::move(track));
      song->audioURL = source->url;
      co_return onProgress(SongLoader::quillAudioPercent);
    }
    if (!source->sdkCopy.empty()) cached = FileUtilities::DeleteFile(source->sdkCopy, true);
    if (!std::exchange(cached, false)) co_return;
  }
}

}  // namespace

Routine SongLoader::Lumo_Load(Song song, state::SONG_DIFFICULTY difficulty, LoadCallbacks callbacks) {
  ContentFile mp3(*song, "mp3"), midi(*song, "mid");
  MidiFile file{.enciphered = true};
  const auto contents = co_await AskForContents(song->LumoId);
  for (const content_sdk::Content& content : contents) {
    if (content.file_type == "MP3") {
      song->slotId_Mp3 = mp3.slotId = content.slot_id;
    } else if (content.file_type == "MID" || content.file_type == "ENCRYPTED") {
      song->slotId_Midi = midi.slotId = content.slot_id;
      if (IsMarkedPlain(content)) file.enciphered = false;
      // Only now may a failure be held against the cached file: without the detail its cipher is a guess.
      file.cachePath = midi.cachePath;
    }
  }

  const auto level = std::make_shared<LevelDataModel>();
  level->songData = song;
  level->difficulty = difficulty;
  level->fileNamePath = FileUtilities::GetWritablePath(mp3.cachePath);
  level->HasBackgroundMusic = !mp3.slotId.empty();

  const RoutineHandle backingTrack = StartRoutine(Lumo_Load_Mp3(level, mp3, callbacks.OnDownloadProgress));
  auto [fetched, source] = co_await Lumo_Load_Midi(song, midi, callbacks.OnDownloadProgress, MidiProgress(callbacks));
  if (!fetched.bytes) co_return callbacks.OnDownloadError(fetched.error);
  file.bytes = std::move(*fetched.bytes);
  file.sdkCopy = source.sdkCopy;

  co_await backingTrack;
  callbacks.OnDownloadProgress(1);
  callbacks.OnDownloadComplete();
  ParseFile(this, std::move(file), level, callbacks);
}

}  // namespace tessaly::songs
