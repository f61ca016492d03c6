// The rows of the home screen's catalog: one for each song, shared by its tabs and the search, and kept in step with
// the player's record.
#pragma once

#include <unordered_map>

#include "core/bus/message_bus.h"
#include "progression/cards/song_model.h"

namespace tessaly::songs {
class SongConfigData;
}

namespace tessaly::home {

class LayoutSongList;

using progression::SongModel;
using SongRow = std::shared_ptr<SongModel>;
using SongRows = std::vector<SongRow>;

class SongCatalog : public Component {
 public:
  // The build: catalog_build.cpp.

  /// Makes the rows and fills the pager with them. Gives the number of new songs that can be played.
  int InitSongListAndTabs(const Ref<LayoutSongList>& pager);

  // The rows and their changes: song_catalog.cpp.

  /// Null for an event song while there is no event. A song that the player's level has opened is unlocked in the
  /// record too.
  SongRow CreateSongModelFromData(const songs::SongDataModel& song, int index);
  /// Null for a song without a row.
  SongRow RowOf(int songId) const;

  /// Reads every row again from the record, which may be another one.
  void RefreshSongList();
  /// Opens the rows that the player's level has reached, in catalog order, up to the first that it has not.
  void UpdateSongListByLvl();
  void OnSongDataChanged(const core::Message& songId);
  void OnSongEvtSagaUnlock(const core::Message& songIds);
  void OnFavouriteChanged(int songId, bool isFavourite);

  /// Only holds the pager still for a moment, even for no rows: the favourites and the player's own songs have no tab
  /// to be added to.
  void InsertSongToObservableList(const SongRows& rows, int tab);
  void RemoveSongFromObservableList(const SongRows& rows, int tab);

  /// In catalog order.
  SongRows allSongItems;
  /// From a song's id to its first row in `allSongItems`.
  std::unordered_map<int, int> SongIDKey;
  /// The rows of each tab, by the tab's position.
  std::vector<SongRows> songGroups;
  /// The rows that only a level opens.
  SongRows cacheSongByLvl;

 private:
  void AddRow(const SongRow& row);
  void FillPager();
  void CacheIfTrial(const SongModel& row);

  void ReadSongs(const std::vector<int>& songIds);
  void RefreshRow(const SongRow& row);
  void SetInTab(const SongRow& row, int tab, bool belongs);
  bool IsInTab(const SongRow& row, int tab) const;
  void NoteLockedByLevel(const SongRow& row);
  void OfferUnplayed(const SongModel& row);
  void ForgetFirstSong();

  Ref<LayoutSongList> layout;
  std::shared_ptr<songs::SongConfigData> cacheSongData;
  bool enableSaga = false;
};

}  // namespace tessaly::home
