/*
 * Registers the song model's members by name for data binding and picks the name of a song's cover
 * image.
 */
#include "progression/cards/song_model.h"

#include "songs/catalog/song_data_model.h"

namespace tessaly::progression {

REGISTER_CLASS(SongModel);

void SongModel::Reflect(Type<SongModel>& type) {
  // `AllStar` is registered like the members but is a method, computed from `Star` and `Crown` and
  // not stored: 2 stars and 1 crown read as 3. Without a record, a `Star` of -1 and no crown read
  // as -1, so a reader must allow for a negative sum.
  type.Base<ObservableModel>()
      .Property("AllStar", &SongModel::AllStar)
      .Property("SongId", &SongModel::SongId)
      .Property("SongName", &SongModel::SongName)
      .Property("Star", &SongModel::Star)
      .Property("Author", &SongModel::Author)
      .Property("UserUpload", &SongModel::UserUpload)
      .Property("IsShowUserUpload", &SongModel::IsShowUserUpload)
      .Property("IsFavorite", &SongModel::IsFavorite)
      .Property("IsLock", &SongModel::IsLock)
      .Property("IndexID", &SongModel::IndexID)
      .Property("LevelUnlock", &SongModel::LevelUnlock)
      .Property("IsDiamond", &SongModel::IsDiamond)
      .Property("IsPremium", &SongModel::IsPremium)
      .Property("IsSaga", &SongModel::IsSaga)
      .Property("PriceText", &SongModel::PriceText)
      .Property("PriceDiamond", &SongModel::PriceDiamond)
      .Property("PriceCoin", &SongModel::PriceCoin)
      .Property("CategoryName", &SongModel::CategoryName)
      .Property("IsTrial", &SongModel::IsTrial)
      .Property("Crown", &SongModel::Crown)
      .Property("IsShowCrown", &SongModel::IsShowCrown)
      .Property("LockText", &SongModel::LockText)
      .Property("IsBonus", &SongModel::IsBonus)
      .Property("Status", &SongModel::Status)
      .Property("IsTopHit", &SongModel::IsTopHit)
      .Property("SearchPiority", &SongModel::SearchPiority)
      .Property("IsNew", &SongModel::IsNew)
      .Property("IsTrackingSent", &SongModel::IsTrackingSent)
      .Property("SongMyRanking", &SongModel::SongMyRanking)
      .Property("IsShowSongMyRanking", &SongModel::IsShowSongMyRanking)
      .Property("DifficultyStar", &SongModel::DifficultyStar);
}

std::string CoverName(const songs::SongDataModel& song, bool isPremium) {
  // A song's own cover wins, and `isPremium` then has no effect.
  if (!song.coverImageName.empty()) return song.coverImageName;
  // The name is built from the enumerator's spelling, so renaming a category also changes the
  // cover it asks for. A category spelled ROCK would give "ROCK", or "ROCK_premium" for a premium
  // song.
  return EnumName(song.category) + (isPremium ? "_premium" : "");
}

}  // namespace tessaly::progression
