/*
 * Builds a row for each song and keeps it in step with the player's record, level and rank.
 * InitSongListAndTabs has to run first, since it sets the layout, the song data and the saga
 * switch used here. The tabs share the row objects of allSongItems, so re-reading a row changes it
 * wherever it is listed. Full refreshes and messages about single songs both go through
 * ReadProgress, and the caches of level-locked and recommendable songs are filled from its result.
 */
#include "home/catalog/song_catalog.h"

#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "home/catalog/layout_song_list.h"
#include "player/player_data_service.h"
#include "songs/catalog/song_config_data.h"
#include "state/constants/game_constant.h"
#include "state/game_manager.h"

namespace tessaly::home {
namespace {

using player::PlayerSongModel;

std::shared_ptr<PlayerSongModel> RecordOf(const SongModel& row) {
  return player::PlayerDataService::Instance()->GetPlayerSongData(row.SongId);
}

const ConfigSongTab& Tabs() { return *state::GameManager::Instance()->songTab; }

// A LevelUnlock of 0 means that no level opens the song, not that every level does.
bool IsOpenedByLevel(const SongModel& row) { return row.LevelUnlock != 0 && row.LevelUnlock <= player::Record().level; }

void ReadPrice(SongModel& row) {
  row.IsPremium = row.IsTrial || row.IsBonus || row.PriceDiamond != 0 || row.PriceCoin != 0;
  if (row.IsTrial) row.PriceText = " PLAY";
  // Trial and bonus rows stop here, so the assignment to IsBonus below cannot clear a flag that
  // came from the table.
  if (!row.IsPremium || row.IsTrial || row.IsBonus) return;
  row.IsDiamond = row.PriceDiamond != 0;
  row.IsSaga = row.IsBonus = row.PriceDiamond == state::GameConstant::DIAMOND_FOR_SAGA;
  // Diamonds win when both prices are set: 30 diamonds and 500 coins read "x30".
  row.PriceText = fmt::format("x{}", row.IsDiamond ? row.PriceDiamond : row.PriceCoin);
}

/// Without a record the song is as a new player would find it at this level.
// A plainly wrong result: a refresh that found the record gone, as when the cloud's copy replaces it, would otherwise
// leave the old record's stars and crowns on the row.
void ReadProgress(SongModel& row, const PlayerSongModel* record) {
  static const PlayerSongModel kUntouched{.star = -1};
  const PlayerSongModel& progress = record ? *record : kUntouched;
  // The rank counts from 0 and is negative when there is none, so 0 is shown as "1" and -1 as "-".
  const int rank = record ? account::OnlineService::Instance()->GetRankMeBySong(row.SongId) : -1;
  row.Star = progress.star;
  row.DifficultyStar = progress.difficultyStar;
  row.Crown = progress.crown;
  row.IsShowCrown = progress.crown > 0;
  row.IsFavorite = progress.isFavourite;
  row.IsNew = progress.score < 0;
  // A record decides alone. Without one, a free song with no level is open, a song for level 5 is
  // locked at level 3 and open at level 5, and a premium song with no level stays locked.
  row.IsLock = record ? record->isLock : !IsOpenedByLevel(row) && (row.LevelUnlock != 0 || row.IsPremium);
  row.SongMyRanking = rank < 0 ? "-" : std::to_string(rank + 1);
}

}  // namespace

REGISTER_CLASS(SongCatalog);

// Returns null for a saga song while sagas are switched off, and the caller must skip it.
SongRow SongCatalog::CreateSongModelFromData(const songs::SongDataModel& song, int index) {
  const auto row = std::make_shared<SongModel>();
  row->SongId = song.ID;
  row->SongName = song.name;
  row->Author = song.author;
  row->LevelUnlock = song.levelUnlock;
  row->PriceDiamond = song.diamondUnlock;
  row->PriceCoin = song.coinUnlock;
  row->IsBonus = song.isBonus;
  row->IsTrial = song.isTrial;
  row->IndexID = index;
  row->Status = int(song.type);
  ReadPrice(*row);
  // Needs the flag that ReadPrice has just set, and comes before the steps that touch the player's
  // record or offer the song elsewhere.
  if (row->IsSaga && !enableSaga) return nullptr;
  row->CategoryName = progression::CoverName(song, row->IsPremium);
  row->IsShowSongMyRanking = account::FacebookManager::Instance()->IsCheckLogin();

  const auto record = RecordOf(*row);
  // Written to the record before ReadProgress, which copies the lock from there; the other way
  // round the new row would still show as locked.
  if (record && IsOpenedByLevel(*row)) player::Record().Set(record->isLock, false);
  ReadProgress(*row, record.get());
  if (!record || record->GetTotalStar() <= 0) OfferUnplayed(*row);
  return row;
}

SongRow SongCatalog::RowOf(int songId) const {
  const auto found = SongIDKey.find(songId);
  // The stored number is a position in allSongItems, so that list must not be reordered or
  // shortened without rebuilding SongIDKey. For a duplicate id it is the first row.
  return found == SongIDKey.end() ? nullptr : allSongItems[found->second];
}

void SongCatalog::RefreshSongList() {
  // Both caches are emptied first because RefreshRow fills them again row by row. The first song
  // is taken out last, as the loop may have put it back.
  cacheSongByLvl.clear();
  cacheSongData->cacheSongUnlock.clear();
  for (const SongRow& row : allSongItems) RefreshRow(row);
  ForgetFirstSong();
}

void SongCatalog::RefreshRow(const SongRow& row) {
  ReadProgress(*row, RecordOf(*row).get());
  row->IsShowSongMyRanking |= account::FacebookManager::Instance()->IsCheckLogin();
  // Sent once the fields above are all written, so listeners do not see a half-updated row.
  row->OnPropertyChanged();
  if (row->Star < 1) OfferUnplayed(*row);
  NoteLockedByLevel(row);
  SetInTab(row, Tabs().favoriteTab, row->IsFavorite);
  SetInTab(row, Tabs().mySongTab, !row->IsLock);
}

void SongCatalog::UpdateSongListByLvl() {
  const auto stillLocked =
      std::ranges::find_if_not(cacheSongByLvl, [](const SongRow& row) { return IsOpenedByLevel(*row); });
  // Copied before the erase, which would invalidate these iterators.
  const SongRows opened(cacheSongByLvl.begin(), stillLocked);
  cacheSongByLvl.erase(cacheSongByLvl.begin(), stillLocked);
  for (const SongRow& row : opened) row->Set(row->IsLock, false);
  InsertSongToObservableList(opened, Tabs().mySongTab);
}

void SongCatalog::OnSongDataChanged(const core::Message& songId) { ReadSongs({songId.data.As<int>()}); }

void SongCatalog::OnSongEvtSagaUnlock(const core::Message& songIds) {
  if (!songIds.data.IsNone()) ReadSongs(songIds.data.As<std::vector<int>>());
}

void SongCatalog::ReadSongs(const std::vector<int>& songIds) {
  SongRows unlocked;
  for (const int id : songIds) {
    const SongRow row = RowOf(id);
    const auto record = row ? RecordOf(*row) : nullptr;
    // Ids without a row, such as a left-out saga song, and songs without a record are passed over.
    if (!record) continue;
    ReadProgress(*row, record.get());
    row->OnPropertyChanged();
    if (!row->IsLock) unlocked.push_back(row);
  }
  InsertSongToObservableList(unlocked, Tabs().mySongTab);
}

void SongCatalog::OnFavouriteChanged(int songId, bool isFavourite) {
  if (const SongRow row = RowOf(songId)) SetInTab(row, Tabs().favoriteTab, isFavourite);
}

bool SongCatalog::IsInTab(const SongRow& row, int tab) const {
  // The cast turns a negative tab into a huge number, so one comparison rejects both ends. Rows
  // are compared by pointer, not by song id.
  return size_t(tab) < songGroups.size() && std::ranges::count(songGroups[tab], row) > 0;
}

void SongCatalog::SetInTab(const SongRow& row, int tab, bool belongs) {
  if (belongs == IsInTab(row, tab)) return;
  belongs ? InsertSongToObservableList({row}, tab) : RemoveSongFromObservableList({row}, tab);
}

void SongCatalog::InsertSongToObservableList(const SongRows&, int) { layout->DelayAnimSong(); }

void SongCatalog::RemoveSongFromObservableList(const SongRows& rows, int tab) {
  // Holds the highlight still while rows shift, since pages asking for rows again would look like
  // scrolling.
  layout->DelayAnimSong();
  for (const SongRow& row : rows) {
    // Erasing at the end iterator, which find returns for an absent row, would be undefined
    // behaviour.
    if (!IsInTab(row, tab)) continue;
    songGroups[tab].erase(std::ranges::find(songGroups[tab], row));
    layout->RemoveRow(tab, *row);
  }
}

void SongCatalog::NoteLockedByLevel(const SongRow& row) {
  // Premium rows stay out, so that UpdateSongListByLvl does not unlock them.
  if (row->IsLock && !row->IsPremium && !row->IsBonus) cacheSongByLvl.push_back(row);
}

/// Lets the result screen recommend the song.
void SongCatalog::OfferUnplayed(const SongModel& row) {
  // Reads the lock, so ReadProgress must have run on the row. Trial songs are collected
  // separately, in cacheTrial.
  if (!row.IsLock && !row.IsTrial) cacheSongData->AddCachedUnlockSong(row.SongId);
}

/// Everybody has played the first song.
void SongCatalog::ForgetFirstSong() { std::erase(cacheSongData->cacheSongUnlock, state::Configs().idsongfirst); }

}  // namespace tessaly::home
