/*
 * Keeps one player's progress, currencies and device facts, and names the fields for reflection.
 * Changes go through Set or end in NeedSave, though a few methods, such as ResetTrackingPopup,
 * alter fields without asking for a save. Repair restores what the other methods count on, such as
 * song entries that are not null and an Elo of at least kMinElo. Some getters make the same
 * corrections as they read, which is why they are not const.
 */
#include "player/player_data_model.h"

#include <algorithm>

#include "core/bus/message_bus.h"
#include "core/util/system_helper.h"
#include "platform/device/device.h"
#include "platform/time/date_time.h"
#include "player/config_user_level.h"

namespace tessaly::player {
namespace {

int64_t StartOfYear(int year) { return DateTime(year, 1, 1).Ticks(); }

}  // namespace

void UserPopupTracking::Reflect(tessaly::Type<UserPopupTracking>& type) {
  type.Field("Type", &UserPopupTracking::Type)
      .Field("LifetimeCount", &UserPopupTracking::LifetimeCount)
      .Field("SessionCount", &UserPopupTracking::SessionCount)
      .Field("Interval", &UserPopupTracking::Interval);
}

void DailyRewardTracking::Reflect(Type<DailyRewardTracking>& type) {
  type.Field("timeOpen", &DailyRewardTracking::timeOpen)
      .Field("currentClaimed", &DailyRewardTracking::currentClaimed)
      .Field("isLoop", &DailyRewardTracking::isLoop);
}

void SyncLocalData::Reflect(Type<SyncLocalData>& type) {
  type.Field("last_update_turn", &SyncLocalData::last_update_turn)
      .Field("current_game_time", &SyncLocalData::current_game_time);
}

void SyncLocalData::SetCurrentTime(int64_t tick) {
  // Both ends are exclusive. A tick outside them is dropped without notice and the earlier time
  // stays.
  if (tick > StartOfYear(2016) && tick < StartOfYear(2025)) current_game_time = tick;
}

int64_t SyncLocalData::GetCurrentTime() {
  // A time before 2016, zero included, counts as unset. The current time then takes its place and
  // is kept, so later calls return that same moment rather than a running clock.
  if (current_game_time < StartOfYear(2016)) current_game_time = DateTime::Now().Ticks();
  return current_game_time;
}

void PlayerDataModel::Reflect(Type<PlayerDataModel>& type) {
  type.Field("index_update", &PlayerDataModel::index_update)
      .Field("localUser", &PlayerDataModel::localUser)
      .Field("sync_local_data", &PlayerDataModel::sync_local_data)
      .Field("usedInstruments", &PlayerDataModel::usedInstruments)
      .Field("playedSong", &PlayerDataModel::playedSong)
      .Field("device_id", &PlayerDataModel::device_id)
      .Field("device_sync_name", &PlayerDataModel::device_sync_name)
      .Field("device_model", &PlayerDataModel::device_model)
      .Field("device_name", &PlayerDataModel::device_name)
      .Field("device_os", &PlayerDataModel::device_os)
      .Field("level", &PlayerDataModel::level)
      .Field("exp_next_level", &PlayerDataModel::exp_next_level)
      .Field("life", &PlayerDataModel::life)
      .Field("coin", &PlayerDataModel::coin)
      .Field("total_ruby", &PlayerDataModel::total_ruby)
      .Field("song_data", &PlayerDataModel::song_data)
      .Field("freeDiamond", &PlayerDataModel::freeDiamond)
      .Field("freeDiamondCount", &PlayerDataModel::freeDiamondCount)
      .Field("level_reward_claimed", &PlayerDataModel::level_reward_claimed)
      .Field("instrumentNameSelected", &PlayerDataModel::instrumentNameSelected)
      .Field("facebook_id", &PlayerDataModel::facebook_id)
      .Field("facebook_name", &PlayerDataModel::facebook_name)
      .Field("facebook_firstName", &PlayerDataModel::facebook_firstName)
      .Field("facebook_middleName", &PlayerDataModel::facebook_middleName)
      .Field("facebook_lastName", &PlayerDataModel::facebook_lastName)
      .Field("facebook_location", &PlayerDataModel::facebook_location)
      .Field("photoUrl", &PlayerDataModel::photoUrl)
      .Field("email", &PlayerDataModel::email)
      .Field("birth_day", &PlayerDataModel::birth_day)
      .Field("last_song_played_id", &PlayerDataModel::last_song_played_id)
      .Field("coin_achive", &PlayerDataModel::coin_achive)
      .Field("status", &PlayerDataModel::status)
      .Field("ruby", &PlayerDataModel::ruby)
      .Field("rubies_achive", &PlayerDataModel::rubies_achive)
      .Field("rubies_spend", &PlayerDataModel::rubies_spend)
      .Field("country", &PlayerDataModel::country)
      .Field("elo_system", &PlayerDataModel::elo_system)
      .Field("online_win", &PlayerDataModel::online_win)
      .Field("online_lose", &PlayerDataModel::online_lose)
      .Field("last_time_disconnect", &PlayerDataModel::last_time_disconnect)
      .Field("DayOfYear", &PlayerDataModel::DayOfYear)
      .Field("GameInDay", &PlayerDataModel::GameInDay)
      .Field("trackingPopup", &PlayerDataModel::trackingPopup)
      .Field("dailyRewardTracking", &PlayerDataModel::dailyRewardTracking)
      .Field("isRateUs", &PlayerDataModel::isRateUs)
      .Field("countTotalContinue", &PlayerDataModel::countTotalContinue)
      .Field("countTotalGamePlay", &PlayerDataModel::countTotalGamePlay)
      .Field("unpaid_levels", &PlayerDataModel::unpaid_levels);
}

// `device_sync_name` copies `device_id`, so `device_id` must be declared before it in the class:
// members are initialised in declaration order, whatever the order of this list.
PlayerDataModel::PlayerDataModel() : device_id(core::SystemHelper::DeviceUniqueID()), device_sync_name(device_id) {
  SetupDeviceInfo();
}

void PlayerDataModel::SetRuby(int value) {
  // `total_ruby` adds up gains and ignores spending, so it must be updated while `ruby` still
  // holds the old balance. With a balance of 50 and a total of 200, setting 80 makes the total
  // 230; setting 60 afterwards leaves it at 230. The sum is done in double so that it cannot
  // overflow an int on the way.
  if (value > ruby) total_ruby = TruncateToInt(double(total_ruby) + value - ruby);
  Set(ruby, value);
}

void PlayerDataModel::SetDeviceId(std::string_view id) {
  // The argument is only compared, not stored: when it differs, the model takes the id of the
  // device it runs on.
  if (id == device_id) return;
  device_id = core::SystemHelper::DeviceUniqueID();
  NeedSave();
}

void PlayerDataModel::SetElo(int value) {
  elo_system = std::max(value, kMinElo);
  NeedSave();
}

const std::string& PlayerDataModel::DeviceSyncName() {
  // Filled on first use when empty, without asking for a save; Repair does the same.
  if (device_sync_name.empty()) device_sync_name = core::SystemHelper::DeviceUniqueID();
  return device_sync_name;
}

int PlayerDataModel::Elo_system() {
  // Writes the raised value back, so a rating below the floor is corrected in the field itself and
  // not just in the result.
  elo_system = std::max(elo_system, kMinElo);
  return elo_system;
}

int64_t PlayerDataModel::LastTimeDisconnect() {
  // The template argument is needed because the literal 0 is an int, and std::max takes two values
  // of one type.
  last_time_disconnect = std::max<int64_t>(last_time_disconnect, 0);
  return last_time_disconnect;
}

void PlayerDataModel::SetupDeviceInfo() {
  Set(device_model, Device::Facts().model);
  Set(device_os, Device::Facts().operatingSystem);
  Set(device_name, Device::Facts().name);
}

void PlayerDataModel::Repair() {
  // Null songs must go first: the next line and the crown and star totals follow each pointer
  // without testing it.
  std::erase_if(song_data, [](const auto& entry) { return !entry.second; });
  // Brings each star list to exactly kDifficulties entries, lengthening short ones and cutting
  // long ones.
  for (const auto& [id, song] : song_data) song->difficultyStar.resize(PlayerSongModel::kDifficulties);
  if (device_sync_name.empty()) device_sync_name = core::SystemHelper::DeviceUniqueID();
  elo_system = std::max(elo_system, kMinElo);
  last_time_disconnect = std::max<int64_t>(last_time_disconnect, 0);
}

// A fraction, not a percentage: 30 out of 120 gives 0.25. The casts come before the division,
// which would otherwise drop the fraction.
float PlayerDataModel::GetExpPercent() const { return float(exp_next_level) / float(ExpToLeaveLevel(level)); }

int PlayerDataModel::GetTotalCrowns() const {
  int crowns = 0;
  for (const auto& [id, song] : song_data) crowns = AddClamped(crowns, song->crown);
  return crowns;
}

int PlayerDataModel::GetTotalStars() const {
  int stars = 0;
  for (const auto& [id, song] : song_data) {
    // A song with a crown adds nothing here, as GetTotalCrowns already counts it. One song with 2
    // crowns and another with no crown and 3 stars give 2 crowns and 3 stars in total.
    if (song->crown <= 0) stars = AddClamped(stars, song->GetTotalStar());
  }
  return stars;
}

// One crown weighs as much as a hundred levels: 3 crowns at level 12 give 30000 + 1200 = 31200.
// The decimal factors keep the sum in double until it is truncated.
int PlayerDataModel::GetTotalRanking() const { return TruncateToInt(GetTotalCrowns() * 10000.0 + level * 100.0); }

void PlayerDataModel::ClaimedLevelReward(int claimedLevel) {
  // Appends without looking for the level first, so claiming one twice lists it twice.
  level_reward_claimed.push_back(claimedLevel);
  NeedSave();
}

void PlayerDataModel::UpdateWinLose(bool isWin) {
  // A reference, so that Set changes the chosen member and not a copy.
  int& tally = isWin ? online_win : online_lose;
  Set(tally, AddClamped(tally, 1));
}

void PlayerDataModel::AddTrackingPopup(UserPopupTracking track) {
  trackingPopup.push_back(track);
  NeedSave();
}

void PlayerDataModel::ResetTrackingPopup() {
  // Clears only what belongs to a session; `Type` and `LifetimeCount` stay.
  for (UserPopupTracking& track : trackingPopup) {
    track.SessionCount = 0;
    track.Interval = UserPopupTracking::kNeverShown;
  }
}

bool PlayerDataModel::CheckDailyRewardLoop(int days) {
  // With 7 days, a count of 7 goes back to 0 and sets `isLoop`, while 6 changes nothing. The flag
  // is not cleared here, so later calls keep returning true during the next round.
  if (dailyRewardTracking.currentClaimed >= days) {
    dailyRewardTracking.currentClaimed = 0;
    dailyRewardTracking.isLoop = true;
  }
  NeedSave();
  return dailyRewardTracking.isLoop;
}

bool PlayerDataModel::CheckInstrumentIsNew(int id) const { return std::ranges::count(usedInstruments, id) == 0; }

void PlayerDataModel::SetInstrumentUsed(int id) {
  // An id may be listed more than once; CheckInstrumentIsNew only asks whether it occurs at all.
  usedInstruments.push_back(id);
  // Announced after the id is listed, so a listener that calls CheckInstrumentIsNew finds the
  // instrument already used.
  core::MessageBus::Annouce(core::MessageBusType::SelectInstrument);
  NeedSave();
}

}  // namespace tessaly::player
