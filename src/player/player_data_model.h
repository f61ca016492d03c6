// Everything that the player owns and has achieved. Its JSON is the file "playerprofile" and the cloud save, so the
// fields are named, typed and ordered as those expect.
#pragma once

#include <map>

#include "platform/base/ordered_map.h"
#include "player/player_song_model.h"

namespace tessaly::player {

NAMED_ENUM(DailyPopupType, NONE, REWARD, QUEST, FACEBOOK_CONNECT, SAGA_PROMOTE = 5);

/// How often one kind of home popup has shown.
struct UserPopupTracking {
  /// An `Interval` that passes that of any row.
  static constexpr int kNeverShown = 696969;

  static void Reflect(tessaly::Type<UserPopupTracking>& type);

  DailyPopupType Type = DailyPopupType::NONE;
  int LifetimeCount = 0;
  int SessionCount = 0;
  int Interval = kNeverShown;  ///< Home visits since it last showed.
};

struct DailyRewardTracking {
  static void Reflect(Type<DailyRewardTracking>& type);

  int64_t timeOpen = 0;  ///< Of the last claim, in local ticks.
  int currentClaimed = 0;
  bool isLoop = false;  ///< The calendar has been through once.
};

/// Times in local ticks.
struct SyncLocalData {
  static void Reflect(Type<SyncLocalData>& type);

  void SetCurrentTurnTime(int64_t tick) { last_update_turn = tick; }
  /// Ignores a time outside the years 2016 to 2024.
  void SetCurrentTime(int64_t tick);
  /// The present, stored too, when no time was set.
  int64_t GetCurrentTime();

  int64_t last_update_turn = 0;
  int64_t current_game_time = 0;
};

/// Read the fields freely. Change one through `Set`, or call `NeedSave` afterwards, so that the change is saved.
struct PlayerDataModel {
  static constexpr int kMinElo = 100;

  static void Reflect(Type<PlayerDataModel>& type);

  /// Belongs to this device, and is due for saving.
  PlayerDataModel();

  /// As in `record.Set(record.email, address)`. An equal value changes nothing.
  template <class T>
  void Set(T& field, std::type_identity_t<T> value) {
    if (field == value) return;
    field = std::move(value);
    NeedSave();
  }
  void NeedSave() { IsNeedSave = IsNeedSaveCloud = true; }

  /// A rise also counts towards `total_ruby`.
  void SetRuby(int value);
  /// Any id other than the stored one makes the record this device's.
  void SetDeviceId(std::string_view id);
  void SetElo(int value);
  void SetupDeviceInfo();
  /// Mends what a file or the cloud may have left out or got wrong. The level is the service's to clamp.
  void Repair();

  /// The share of the current level's experience that is gathered; 0 for a level without a row.
  float GetExpPercent() const;
  int GetTotalCrowns() const;
  /// Of the songs without a crown.
  int GetTotalStars() const;
  int GetTotalRanking() const;

  void ClaimedLevelReward(int claimedLevel);
  void UpdateWinLose(bool isWin);
  void AddTrackingPopup(UserPopupTracking track);
  void ResetTrackingPopup();
  /// Starts the calendar again once all its `days` are claimed. Gives `isLoop`.
  bool CheckDailyRewardLoop(int days);
  bool CheckInstrumentIsNew(int id) const;
  void SetInstrumentUsed(int id);

  int index_update = 1;  ///< The record's version in the cloud.
  std::optional<std::string> localUser;
  SyncLocalData sync_local_data;
  std::vector<int> usedInstruments{1};
  std::vector<int> playedSong;  ///< Started at least once.
  std::string device_id;
  std::string device_sync_name;  ///< The device that synchronised last.
  std::string device_model;
  std::string device_name;
  std::string device_os;
  int level = 0;
  int exp_next_level = 0;  ///< Gathered inside the current level.
  int life = 0;
  int coin = 0;
  int total_ruby = 0;  ///< Diamonds ever earned.
  std::map<int, std::shared_ptr<PlayerSongModel>> song_data;
  OrderedMap<std::string, int> freeDiamond;
  int freeDiamondCount = 0;  ///< Free-diamond videos watched today.
  std::vector<int> level_reward_claimed;
  std::string instrumentNameSelected;
  std::string facebook_id;  ///< The account's id; empty while not signed in.
  std::string facebook_name;
  std::string facebook_firstName;
  std::string facebook_middleName;
  std::string facebook_lastName;
  std::string facebook_location;
  std::string photoUrl;
  std::string email;
  std::string birth_day;
  int last_song_played_id = 0;
  int coin_achive = 0;
  int status = 0;
  int ruby = 0;  ///< Diamonds. Change them through `SetRuby`.
  int rubies_achive = 0;
  int rubies_spend = 0;
  std::string country;
  int elo_system = kMinElo;
  int online_win = 0;
  int online_lose = 0;
  int64_t last_time_disconnect = 0;
  int DayOfYear = 0;  ///< Of the last start.
  int GameInDay = 0;  ///< Starts on that day.
  std::vector<UserPopupTracking> trackingPopup;
  DailyRewardTracking dailyRewardTracking;
  bool isRateUs = false;
  int countTotalContinue = 0;
  int countTotalGamePlay = 0;
  /// Reached, but their rewards not yet paid: the level-up dialog or the next quit or start pays them.
  // Kept so that a level whose dialog never came is still paid, once (lost data).
  std::vector<int> unpaid_levels;

  // Not stored.
  bool IsNeedSave = true;
  bool IsNeedSaveCloud = true;
};

/// `value + amount`, held at the limits of an int. Saved counters come from files and servers, and may be anything.
inline int AddClamped(int value, int amount) { return TruncateToInt(double(value) + amount); }

}  // namespace tessaly::player
