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

  bool operator==(const UserPopupTracking&) const = default;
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

  bool operator==(const SyncLocalData&) const = default;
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

  /// The share of the current level's experience that is gathered. The level needs its row in the level table.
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
  player::SyncLocalData sync_local_data;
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
  player::DailyRewardTracking dailyRewardTracking;
  bool isRateUs = false;
  int countTotalContinue = 0;
  int countTotalGamePlay = 0;
  /// Reached, but their rewards not yet paid: the level-up dialog or the next quit or start pays them.
  // Kept so that a level whose dialog never came is still paid, once (lost data).
  std::vector<int> unpaid_levels;

  // Not stored.
  bool IsNeedSave = true;
  bool IsNeedSaveCloud = true;

  // The same fields as properties. The setters of the first group store and flag only a change, those of the second
  // flag every call, and those of the third never flag.
#define TESSALY_PROPERTY(Name, field)        \
  const auto& Name() const { return field; } \
  void Name(std::type_identity_t<decltype(field)> value) { Set(field, std::move(value)); }
#define TESSALY_FLAGGED_PROPERTY(Name, field)              \
  const auto& Name() const { return field; }               \
  void Name(std::type_identity_t<decltype(field)> value) { \
    field = std::move(value);                              \
    NeedSave();                                            \
  }
#define TESSALY_QUIET_PROPERTY(Name, field)  \
  const auto& Name() const { return field; } \
  void Name(std::type_identity_t<decltype(field)> value) { field = std::move(value); }

  TESSALY_PROPERTY(Level, level)
  TESSALY_PROPERTY(ExpNextLevel, exp_next_level)
  TESSALY_PROPERTY(Life, life)
  TESSALY_PROPERTY(Coin, coin)
  TESSALY_PROPERTY(TotalRuby, total_ruby)
  TESSALY_PROPERTY(SongData, song_data)
  TESSALY_PROPERTY(FreeDiamond, freeDiamond)
  TESSALY_PROPERTY(Level_reward_claimed, level_reward_claimed)
  TESSALY_PROPERTY(FacebookID, facebook_id)
  TESSALY_PROPERTY(FacebookName, facebook_name)
  TESSALY_PROPERTY(FacebookFirstName, facebook_firstName)
  TESSALY_PROPERTY(FacebookMiddleName, facebook_middleName)
  TESSALY_PROPERTY(FacebookLastName, facebook_lastName)
  TESSALY_PROPERTY(FacebookLocation, facebook_location)
  TESSALY_PROPERTY(PhotoUrl, photoUrl)
  TESSALY_PROPERTY(Email, email)
  TESSALY_PROPERTY(Birthday, birth_day)
  TESSALY_PROPERTY(LastSongPlayId, last_song_played_id)
  TESSALY_PROPERTY(CoinAchive, coin_achive)
  TESSALY_PROPERTY(Status, status)
  TESSALY_PROPERTY(RubiesAchive, rubies_achive)
  TESSALY_PROPERTY(RubiesSpend, rubies_spend)
  TESSALY_PROPERTY(Country, country)
  TESSALY_PROPERTY(DeviceModel, device_model)
  TESSALY_PROPERTY(DeviceName, device_name)
  TESSALY_PROPERTY(DeviceOS, device_os)
  TESSALY_PROPERTY(SyncLocalData, sync_local_data)
  TESSALY_PROPERTY(TrackingPopup, trackingPopup)
  TESSALY_FLAGGED_PROPERTY(InstrumentNameSelected, instrumentNameSelected)
  TESSALY_FLAGGED_PROPERTY(DailyRewardTracking, dailyRewardTracking)
  TESSALY_FLAGGED_PROPERTY(IsRateUs, isRateUs)
  TESSALY_FLAGGED_PROPERTY(CountTotalContinue, countTotalContinue)
  TESSALY_QUIET_PROPERTY(UsedInstruments, usedInstruments)
  TESSALY_QUIET_PROPERTY(PlayedSong, playedSong)
  TESSALY_QUIET_PROPERTY(FreeDiamondCount, freeDiamondCount)
  TESSALY_QUIET_PROPERTY(Online_win, online_win)
  TESSALY_QUIET_PROPERTY(Online_lose, online_lose)
  TESSALY_QUIET_PROPERTY(CountTotalGamePlay, countTotalGamePlay)
#undef TESSALY_PROPERTY
#undef TESSALY_FLAGGED_PROPERTY
#undef TESSALY_QUIET_PROPERTY

  int Ruby() const { return ruby; }
  void Ruby(int value) { SetRuby(value); }
  const std::string& DeviceId() const { return device_id; }
  void DeviceId(std::string_view id) { SetDeviceId(id); }
  /// This device, when no name is stored.
  const std::string& DeviceSyncName();
  /// Never below `kMinElo`.
  int Elo_system();
  void Elo_system(int value) { SetElo(value); }
  /// Never negative.
  int64_t LastTimeDisconnect();
  void LastTimeDisconnect(int64_t value) { Set(last_time_disconnect, value); }
};

/// `value + amount`, held at the limits of an int. Saved counters come from files and servers, and may be anything.
inline int AddClamped(int value, int amount) { return TruncateToInt(double(value) + amount); }

}  // namespace tessaly::player
