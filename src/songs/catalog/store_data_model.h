// The older form of the catalog: a versioned record of song lists by kind.
#pragma once

#include "songs/catalog/song_data_model.h"

namespace tessaly::songs {

struct StoreDataModel {
  std::shared_ptr<SongDataModel> GetSongDataModelById(int id) const { return FindSong(listAllSongs, id); }
  SongList GetSongDataModelByLevel(int level) const { return SongsUnlockedAt(listAllSongs, level); }

  /// The songs of each store id, from the last id to the first.
  SongList GetSongDataModelByListStoreId(const std::vector<std::string>& storeIds) const {
    SongList found;
    for (auto id = storeIds.rbegin(); id != storeIds.rend(); ++id) {
      for (const auto& song : listAllSongs) {
        if (song->storeID == *id) found.push_back(song);
      }
    }
    return found;
  }

  int version = 0;
  SongList listAllSongs;
  SongList listHotSongs, listNewSongs, listNormalSongs, listPremiumSongs;
};

}  // namespace tessaly::songs
