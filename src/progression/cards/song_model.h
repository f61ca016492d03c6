// A song as the catalog's rows and the song cards show it.
#pragma once

#include "ui/binding/observable_model.h"

namespace tessaly::songs {
struct SongDataModel;
}

namespace tessaly::progression {

/// Change a member with `Set`, or several and then call `OnPropertyChanged()`.
struct SongModel : ui::ObservableModel {
  static void Reflect(Type<SongModel>& type);

  int AllStar() const { return Star + Crown; }

  int SongId = 0;
  std::string SongName = "Name";
  int Star = 0;  ///< -1 while the player has no record of the song.
  std::string Author;
  std::string UserUpload;
  bool IsShowUserUpload = false;
  bool IsFavorite = false;
  bool IsLock = true;
  int IndexID = -1;  ///< The song's id in the catalog; a card's position.
  int LevelUnlock = 0;
  bool IsDiamond = false;  ///< The price is in diamonds, not coins.
  bool IsPremium = false;  ///< A trial, bonus or priced song.
  bool IsSaga = false;
  std::string PriceText;
  int PriceDiamond = 0;
  int PriceCoin = 0;
  std::string CategoryName = "null";  ///< The cover.
  bool IsTrial = false;
  int Crown = 0;
  bool IsShowCrown = false;
  std::string LockText;
  bool IsBonus = false;
  int Status = 0;  ///< A `SongItemType`.
  bool IsTopHit = false;
  int SearchPiority = 0;
  bool IsNew = false;
  bool IsTrackingSent = false;  ///< Its impression was reported on this visit of the home screen.
  std::string SongMyRanking = "-";
  bool IsShowSongMyRanking = false;
  std::vector<int> DifficultyStar = std::vector<int>(4);  ///< By `SONG_DIFFICULTY`.
};

/// The song's own cover, or else that of its category.
std::string CoverName(const songs::SongDataModel& song, bool isPremium);

/// Gives the home screen's row of a song, or its first row for a song that it does not list, or null. app/ connects it.
inline std::function<std::shared_ptr<SongModel>(int songId)> HomeSongRow;

}  // namespace tessaly::progression
