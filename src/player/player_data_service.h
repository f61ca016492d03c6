// Owns the one live player record: loads it, saves it to the disk and the cloud, and changes it by the game's rules.
// Nothing is saved while a song plays. Main thread only.
#pragma once

#include "core/base/singleton.h"
#include "platform/data/json.h"
#include "platform/storage/kept_save.h"
#include "player/player_data_model.h"
#include "state/session_data_model.h"

namespace tessaly::player {

/// Where the record goes for a player who is signed in. account/ provides it.
class CloudSave {
 public:
  virtual ~CloudSave() = default;
  virtual bool IsSignedIn() const = 0;
  /// Calls "UpdateUserData", answers a reply that came through the callback (a failed call is not answered), and marks
  /// the rankings for reloading.
  virtual void UpdateUserData(const ValueMap& parameters, Callback<const ValueMap&> onReply) = 0;
};

class PlayerDataService : public core::SingletonMono<PlayerDataService> {
 public:
  static inline std::unique_ptr<CloudSave> cloud;
  /// Raised by the local save's timer, once a minute.
  static inline Event<> MinutePassed;

  // The record and its saves: player_data_service.cpp.

  /// Needs the configuration and the level table.
  void Init();
  bool IsInit() const { return isInit; }
  /// Null, with an error, before `Init`. A cloud conflict may replace the record, so do not keep it.
  std::shared_ptr<PlayerDataModel> GetPlayerData();
  /// Takes another record in place of the live one. The caller saves.
  void SetPlayerData(std::shared_ptr<PlayerDataModel> newPlayer);
  void InitNewData();

  /// Writes the file if the record has changed, or with `isForce` in any case. Without `saveCloud` the cloud counts as
  /// up to date.
  void ForceSave(bool isForce, bool saveCloud);
  /// Sends the record if it has changed since it was last sent.
  void ForceSaveCloud();
  bool IsCheckNeedSave() const { return playerData && playerData->IsNeedSave; }

  // The rules: progression_rules.cpp. They save only where they say so.

  /// Works out the level cap, holds the record to it, and saves.
  void ResetExpNextToLevelUp();
  int MaxUserLevel() const { return maxUserLevel; }
  /// Gives the levels reached, at most one, and saves. The record owes their rewards until `PayLevels`, or until the
  /// app quits or starts again.
  std::vector<int> SetPlayerExpPlus(int expPlus);
  /// Pays the rewards of these levels.
  void PayLevels(const std::vector<int>& levels);
  /// The same, and saves.
  void SetPlayerLevelUpResult(const std::vector<int>& levels);
  /// The amounts may be negative; whoever spends checks the balance first.
  void SetPlayerCoinPlus(int coinPlus);
  void SetPlayerRubyPlus(int rubyPlus);
  void AddRuby(int ruby) { SetPlayerRubyPlus(ruby); }
  int GetRuby() { return Data().ruby; }

  /// Keeps the best score, crowns and stars, and settles a trial.
  void SetPlayerResult(int songId, const state::ResultDataModel& result);
  /// Null when the player has not met the song.
  std::shared_ptr<PlayerSongModel> GetPlayerSongData(int songId);
  /// Saves if that changed anything.
  void SetUnlockSong(const songs::SongDataModel& song);
  bool CheckSongIsLock(int songId);
  void SetPlayerSongFavourite(int songId, bool isFavourite, bool isLockDefault);
  /// Sets the trial mark and the lock together, and marks the record as changed.
  void SetLockTrialSong(int songId, bool status);
  void SetPlayerSong(const PlayerSongModel& song);
  void RemoveSongData(int songId) { Data().song_data.erase(songId); }
  void AddDefaultSong(int songId);
  /// Saves.
  void UnlockSongsEvtSaga(const std::vector<int>& songIds);
  /// Reports the first start of the session's song.
  void TrackingUniqueSong(int songId);
  /// The songs that were started or have a score.
  int CountSongPlayed();

  /// Raises no save of its own: the rest of a result step does.
  void PlusTotalGamePlay(int count) { Add(&PlayerDataModel::countTotalGamePlay, count, false); }
  int GetTotalGamePlay() { return Data().countTotalGamePlay; }
  /// Gives the new count.
  int PushTotalContinue() { return Add(&PlayerDataModel::countTotalContinue, 1, true); }
  void SetInstrumentSelected(std::string instrumentName);

  /// Saves.
  void ClaimDailyReward();
  bool CheckDailyRewardLoop(int days) { return Data().CheckDailyRewardLoop(days); }
  void ResetFreeDiamondDaily() {
    Data().freeDiamondCount = 0;
    Data().NeedSave();
  }
  /// Raises no save of its own: the diamonds that come with it do.
  void PlusFreeDiamond() { Add(&PlayerDataModel::freeDiamondCount, 1, false); }

  /// Saves.
  void AddWinLoseOnlineResult(bool isWin);
  int GetOnlineWin() { return Data().online_win; }
  int GetOnlineLose() { return Data().online_lose; }
  int GetTotalOnline() { return AddClamped(GetOnlineWin(), GetOnlineLose()); }
  int GetEloSystem() { return Data().elo_system; }
  void AddEloSystem(int elo) { Data().SetElo(AddClamped(GetEloSystem(), elo)); }
  void MinusEloSystem(int elo) { Data().SetElo(TruncateToInt(double(GetEloSystem()) - elo)); }
  void SetCurrentGameTimeSyncData(int64_t ticks) { Data().sync_local_data.SetCurrentTime(ticks); }

  /// The live record; throws before `Init`.
  PlayerDataModel& Data();

  /// The levels that the last song reached, until the level-up dialog has shown them.
  std::vector<int> cacheLvlRes;
  /// Songs started since the game was.
  int PlayCount = 0;

 private:
  void OnFrame() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

  void Load();
  KeptSave& File();
  void WriteFile();
  void OnCloudReply(const ValueMap& reply);
  void ClampLevel();
  /// Pays what the record still owes, for a dialog that will not come.
  void PayOwedLevels();
  /// With `flag`, the record is marked as changed.
  int Add(int PlayerDataModel::*counter, int amount, bool flag);
  /// The song's record, which is `fresh` if there was none.
  PlayerSongModel& SongOr(const PlayerSongModel& fresh);

  std::shared_ptr<PlayerDataModel> playerData;
  bool isInit = false;
  /// "playerprofile" and its last good copy, from the first load on.
  std::optional<KeptSave> file;
  int maxUserLevel = 0;
  /// Seconds since each kind of save.
  float currentTimeForceSave = 0;
  float currentTimeCloudSave = 0;
};

/// A short way to the live record.
inline PlayerDataModel& Record() { return PlayerDataService::Instance()->Data(); }

}  // namespace tessaly::player
