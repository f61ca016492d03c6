// The catalog: every song, indexed by id, and the choice of songs to suggest after a run.
#pragma once

#include "core/tables/g_config_data_table.h"
#include "songs/catalog/song_data_model.h"

namespace tessaly::songs {

class SongConfigData : public core::GConfigDataTable<SongDataModel> {
 public:
  SongConfigData() = default;
  SongConfigData(const SongConfigData&) = delete;

  /// Appends the songs of a table text.
  void Init(std::string_view text) { AppendConfigFromData(text); }
  /// Whoever adds to `songList` by hand calls this afterwards, to index the new songs.
  void OnDataLoaded() override { RebuildIndexField<int>("ID"); }
  /// `songList` is the record list itself, so there is nothing to fetch.
  bool LoadAllSongs() const { return true; }

  /// Each gives none when there is no such song. The first goes through the index, the second walks the list.
  std::shared_ptr<SongDataModel> GetSongDataItemById(int id) const;
  std::shared_ptr<SongDataModel> GetSongDataModel(int songId) const { return FindSong(songList, songId); }
  std::shared_ptr<SongDataModel> GetSongDataItemByIndex(int index) const;
  /// The last song.
  std::shared_ptr<SongDataModel> GetSongDataDefault() const;
  SongList GetSongUnlockByLevel(int level) const { return SongsUnlockedAt(songList, level); }

  void AddCachedUnlockSong(int id);
  /// At most two songs to play after `curSongId`: an unlocked one first, then trial songs.
  SongList GetSongsForRecommend(int curSongId);

  SongList& songList = records;
  std::vector<int> cacheTrial;       ///< Trial songs without a star, in catalog order. The home screen fills it.
  std::vector<int> cacheSongUnlock;  ///< Unlocked songs, each once.
  bool isInitCacheTrial = false;

 private:
  /// The trial songs worth suggesting, best first.
  std::vector<int> TrialSuggestions(int curSongId);
};

}  // namespace tessaly::songs
