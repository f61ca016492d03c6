// The operations of `PlayerDataService` that change the record by the game's rules.
#include <algorithm>

#include "core/bus/message_bus.h"
#include "player/config_user_level.h"
#include "player/player_data_service.h"
#include "player/song_reports.h"
#include "songs/catalog/song_config_data.h"
#include "state/game_manager.h"
#include "telemetry/user_properties_tracker.h"

namespace tessaly::player {

using core::MessageBus;
using core::MessageBusType;
using state::Configs;
using state::GameManager;
using telemetry::UserPropertiesTracker;

int PlayerDataService::Add(int PlayerDataModel::*counter, int amount, bool flag) {
  if (flag) Data().NeedSave();
  // Held at the int limits: 2147483647 plus 1 stays 2147483647 instead of wrapping to a negative
  // count.
  return Data().*counter = AddClamped(Data().*counter, amount);
}

// For a song already in the record, everything in `fresh` but its id is ignored, so callers set
// what must change on the returned reference. Adding a song does not mark the record as changed.
PlayerSongModel& PlayerDataService::SongOr(const PlayerSongModel& fresh) {
  std::shared_ptr<PlayerSongModel>& song = Data().song_data[fresh.id];
  if (!song) song = std::make_shared<PlayerSongModel>(fresh);
  return *song;
}

void PlayerDataService::ResetExpNextToLevelUp() {
  const auto& table = GameManager::Instance()->configUserLevel;
  // The lower limit wins: a table up to 50 with a `MaxLevel` of 40 caps at 40. Without a table the
  // result is below 1, which `ClampLevel` takes as no cap.
  maxUserLevel = std::min(table ? table->GetMaxLevelInConfig() : 0, Configs().MaxLevel);
  ClampLevel();
  ForceSave(false, false);
}

void PlayerDataService::ClampLevel() {
  PlayerDataModel& record = Data();
  if (record.level < 1) record.Set(record.level, 1);
  // Without a table there is no cap to go by, and the player keeps the level.
  if (maxUserLevel < 1 || record.level <= maxUserLevel) return;
  record.Set(record.level, maxUserLevel);
  record.Set(record.exp_next_level, ExpToLeaveLevel(maxUserLevel));
}

// Suppose levels 3 and 4 take 100 and 120, the share is 0.5 and the cap is higher. At level 3 with
// 80 gathered, 250 more make 330: level 4 is reached with 230 left. That would also pass level 4,
// so it becomes the smaller of 110 and 60, and the player stands at level 4 with 60.
std::vector<int> PlayerDataService::SetPlayerExpPlus(int expPlus) {
  ClampLevel();
  PlayerDataModel& record = Data();
  // Reads the level at the time of the call, so the second use below tests the level just reached.
  const auto canLeave = [&](int gathered) {
    return LevelRow(record.level) && record.level < maxUserLevel && gathered >= ExpToLeaveLevel(record.level);
  };

  std::vector<int> reached;
  int total = AddClamped(record.exp_next_level, expPlus);
  if (canLeave(total)) {
    total = AddClamped(total, -ExpToLeaveLevel(record.level));
    record.Set(record.level, record.level + 1);
    reached.push_back(record.level);
    // Joins the record before the save below, so the new level and its debt are written together.
    record.unpaid_levels.push_back(record.level);
  }
  const int needed = ExpToLeaveLevel(record.level);
  // One level at a time: what would have made a second is cut down to a share of it.
  if (canLeave(total)) {
    total = std::min(AddClamped(total, -needed), TruncateToInt(Configs().PercentMaxExpForNextLevel * float(needed)));
  }
  // At the cap nothing is carried over, and the gathered experience stops at what the level needs.
  record.Set(record.exp_next_level, std::min(total, needed));

  UserPropertiesTracker::SetLevel(record.level);
  if (!reached.empty()) MessageBus::Annouce(MessageBusType::UserLevelChanged);
  ForceSave(false, true);
  return reached;
}

// Pays each listed level that has a row, whether or not the record owes it, so a caller must not
// pass a level twice.
void PlayerDataService::PayLevels(const std::vector<int>& levels) {
  for (const int level : levels) {
    // Paid and no longer owed in the same record, so that one write holds both or neither.
    if (std::erase(Data().unpaid_levels, level) > 0) Data().NeedSave();
    const auto row = LevelRow(level);
    if (!row) continue;
    SetPlayerCoinPlus(row->rewardCoin);
    SetPlayerRubyPlus(row->rewardRuby);
    MessageBus::Annouce(MessageBusType::UserDataChanged);
  }
}

// Works on a copy, because `PayLevels` erases from `unpaid_levels` while it walks its list.
void PlayerDataService::PayOwedLevels() { PayLevels(std::vector<int>(Data().unpaid_levels)); }

void PlayerDataService::SetPlayerLevelUpResult(const std::vector<int>& levels) {
  PayLevels(levels);
  ForceSave(false, true);
}

void PlayerDataService::SetPlayerCoinPlus(int coinPlus) { Add(&PlayerDataModel::coin, coinPlus, true); }

void PlayerDataService::SetPlayerRubyPlus(int rubyPlus) {
  Data().SetRuby(AddClamped(Data().ruby, rubyPlus));
  // Marks the record even when the balance stays the same.
  Data().NeedSave();
}

// Score, crown and stars are each kept at their own best, so they may come from different runs. A
// song the record lacks is not added, but the messages still go out. Saving is left to the caller.
void PlayerDataService::SetPlayerResult(int songId, const state::ResultDataModel& result) {
  if (const auto song = GetPlayerSongData(songId)) {
    song->score = std::max(song->score, result.CurrentScore);
    song->crown = std::max(song->crown, result.Crown);
    song->SetCurrentStar(std::max(song->GetCurrentStar(), result.Star));
    if (song->isTrial && !Configs().EnableWatch1Video) {
      // Judged by this run, not by the best: with a threshold of 3, 2 stars and no crown keep
      // trial and lock on, while 2 stars and 1 crown clear both.
      SetLockTrialSong(songId, result.Star + result.Crown < Configs().StarUnlockTrialSong);
    }
  }
  MessageBus::Annouce({MessageBusType::SongDataChanged, songId});
  UserPropertiesTracker::SetLevel(Data().level);
  Data().NeedSave();
}

// The pointer shares the live song, so a change made through it alters the record without marking
// it.
std::shared_ptr<PlayerSongModel> PlayerDataService::GetPlayerSongData(int songId) {
  const auto entry = Data().song_data.find(songId);
  return entry == Data().song_data.end() ? nullptr : entry->second;
}

void PlayerDataService::SetUnlockSong(const songs::SongDataModel& songData) {
  // A new song starts with the default lock, so the check below treats it as just unlocked. A
  // known song keeps its own trial mark.
  PlayerSongModel& song = SongOr({.id = songData.ID, .isTrial = songData.isTrial});
  if (!std::exchange(song.isLock, false)) return;
  const auto& catalog = GameManager::Instance()->songData;
  if (catalog && song.GetTotalStar() < 1) catalog->AddCachedUnlockSong(songData.ID);
  Data().NeedSave();
  ForceSave(false, true);
}

bool PlayerDataService::CheckSongIsLock(int songId) {
  const auto song = GetPlayerSongData(songId);
  return !song || song->isLock;
}

void PlayerDataService::SetPlayerSongFavourite(int songId, bool isFavourite, bool isLockDefault) {
  // `isLockDefault` matters only when the song is new to the record.
  SongOr({.id = songId, .isLock = isLockDefault}).isFavourite = isFavourite;
  Data().NeedSave();
  MessageBus::Annouce({MessageBusType::SongDataChanged, songId});
}

void PlayerDataService::SetLockTrialSong(int songId, bool status) {
  PlayerSongModel& song = SongOr({.id = songId});
  song.isTrial = song.isLock = status;
  // Kept so that a song opened by a watched video is not lost (lost data): its callers save only a marked record.
  Data().NeedSave();
}

void PlayerDataService::SetPlayerSong(const PlayerSongModel& given) {
  // A known song keeps its lock and trial mark; only a new one takes them from `given`.
  PlayerSongModel& song = SongOr(given);
  song.score = given.score;
  song.crown = given.crown;
  song.isFavourite = given.isFavourite;
  song.star = given.star;
  song.difficultyStar = given.difficultyStar;
  Data().NeedSave();
  MessageBus::Annouce({MessageBusType::SongDataChanged, given.id});
}

// A known song keeps its score and lock. The 0 given to a new one does not make it count in
// `CountSongPlayed`.
void PlayerDataService::AddDefaultSong(int songId) { SongOr({.id = songId, .score = 0, .isLock = false}); }

void PlayerDataService::UnlockSongsEvtSaga(const std::vector<int>& songIds) {
  for (const int id : songIds) {
    Log::Info("Unlock song Id : {}", id);
    SongOr({.id = id}).isLock = false;
    Data().NeedSave();
  }
  MessageBus::Annouce({MessageBusType::EvtSagaSongUnlock, songIds});
  ForceSave(false, true);
}

void PlayerDataService::TrackingUniqueSong(int songId) {
  // The id is stored even if no report can be sent, so later starts of the same song end here.
  if (std::ranges::count(Data().playedSong, songId) > 0) return;
  Data().playedSong.push_back(songId);
  const int count = UserPropertiesTracker::AddSongUnlock();
  const state::SessionDataModel& session = state::Session();
  if (auto* gateway = telemetry::Gateway(); gateway && session.song) {
    gateway->LogSongUnlock(DescribeSong(*session.song), {session.itemSource, count});
  }
}

int PlayerDataService::CountSongPlayed() {
  // Walks the song records, so a song both started and scored counts once, and a started id
  // without a record not at all. With records 5 (score 120), 7 (score 0) and 8 (score 40), and 5
  // and 9 started, the result is 2.
  return int(std::ranges::count_if(Data().song_data, [this](const auto& entry) {
    return entry.second->score > 0 || std::ranges::count(Data().playedSong, entry.first) > 0;
  }));
}

void PlayerDataService::SetInstrumentSelected(std::string instrumentName) {
  // This setter marks the record even when the name is unchanged.
  Data().InstrumentNameSelected(std::move(instrumentName));
}

void PlayerDataService::ClaimDailyReward() {
  DailyRewardTracking& tracking = Data().dailyRewardTracking;
  tracking.timeOpen = DateTime::Now().Ticks();
  tracking.currentClaimed = AddClamped(tracking.currentClaimed, 1);
  Data().NeedSave();
  ForceSave(true, true);
}

void PlayerDataService::AddWinLoseOnlineResult(bool isWin) {
  Data().UpdateWinLose(isWin);
  // Forced, so the file is written whether or not the record is marked, though not during a song;
  // the cloud call still goes by its own flag.
  ForceSave(true, true);
}

}  // namespace tessaly::player
