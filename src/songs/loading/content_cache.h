// Fetching song files and samples, and keeping them in the data folder for the next time.
#pragma once

#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/base/bytes.h"
#include "platform/time/routine.h"
#include "songs/level/level_data_model.h"

namespace tessaly::songs {

struct Fetched {
  std::optional<Bytes> bytes;
  std::string error;  ///< Why there are none.
};

/// Fails when the transfer makes no progress for `stallSeconds`.
Task<Fetched> Fetch(std::string url, float stallSeconds, Callback<float> onProgress = {});

/// The "file://" address of a path in the data folder.
std::string CacheUrl(std::string_view path);

enum class CacheSave {
  Saved,
  NotSaved,
  StorageFull,  ///< The file's folder could not be made on a full disk, and the player has been told.
};

/// Both write without waiting for the disk, since the file can be had again. A failed write is logged "Cannot write: "
/// and goes no further; a folder that cannot be made for the file is logged too, and on a full disk also told to the
/// player. `SaveContentFile` is the content service's path, which names the file in that log line; true when saved.
CacheSave SaveToCache(ByteView bytes, std::string_view path);
bool SaveContentFile(ByteView data, std::string_view filename);

/// Sets aside what stands in the place of a cached song file and is no file: a folder, a link or the like, which
/// could be neither read nor replaced there, so that the file is fetched again.
void ClearCachePlace(std::string_view path);
/// Sets aside a cached song file that could not be read, so that the next try fetches it again.
void SetAsideUnreadable(std::string_view path, std::string_view reason);

/// Decodes a cached backing track. One that is no sound is deleted, so that it is fetched again, and gives none.
Task<std::shared_ptr<AudioClip>> ReadCachedTrack(std::string path);

/// Hands a decoded backing track to the run, which then need not decode it again; the native player reads the file
/// itself, so it gets none.
void KeepDecodedTrack(LevelDataModel& level, std::shared_ptr<AudioClip> track);

}  // namespace tessaly::songs
