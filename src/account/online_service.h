// The player's online account: it writes a sign-in into the player record, merges that record with the cloud's copy,
// and keeps the rankings. What changes is announced on the message bus. Main thread only.
#pragma once

#include "account/rankings/song_ranking.h"
#include "account/sign_in/auth_provider.h"
#include "account/social/facebook_records.h"
#include "core/base/singleton.h"

namespace tessaly::player {
struct PlayerDataModel;
}

namespace tessaly::account {

/// The reply of "Login".
struct CloudLoginResult {
  static void Reflect(Type<CloudLoginResult>& type);

  int result_code = 0;
  std::string extra;
  bool is_new = false;
  int64_t server_time = 0;
  std::shared_ptr<player::PlayerDataModel> data;
};

/// The argument of the dialog `UISyncDataPopup`, as a shared pointer.
struct ConflictDataHandle {
  std::shared_ptr<player::PlayerDataModel> data;  ///< The cloud's copy.
  Callback<bool> callbackResult;                  ///< True takes that copy, and false keeps the local record.
};

class OnlineService : public core::SingletonMono<OnlineService> {
 public:
  using SharedRecord = std::shared_ptr<player::PlayerDataModel>;

  /// Seconds outside songs after which a stale friend ranking reloads by itself.
  static inline float INTERVAL_TIME_RELOAD_FRIEND = 900;

  // Signing in: online_service.cpp.

  /// The authentication service has a user who is not anonymous.
  bool IsLogined() const;
  /// Signs in through the hub. This road does not log in to the cloud, and so never runs `CallbackAfterLogin`: listen
  /// to `OnSignInSuccess`.
  void LoginProvider(Provider provider, std::string_view screen, Callback<> CallbackAfterLogin = {});
  /// The older road: the social network's own login, its profile, the cloud login, and then `CallbackAfterLogin`.
  void LoginFacebook(Callback<> CallbackAfterLogin = {});
  void CallbackLogin(const CallbackFromFacebook& outcome);

  // The cloud login: cloud/cloud_login.cpp.

  /// Sends the record and merges the reply. One of the actions runs; after a conflict, only once the player has chosen.
  void LoginParse(Callback<> onLoginSuccessAction = {}, Callback<> onLoginFailAction = {});
  void ProgressConflictData(SharedRecord dataServer, SharedRecord datalocal, bool isUsingServer,
                            Callback<bool> callback = {});

  // The rankings: rankings/online_rankings.cpp. The two `Init`s need the social network's login, and log in to the
  // cloud first where that is missing.

  /// `UpdateFriendRanking` is posted when `ListFriend` is current.
  void InitFriendRanking();
  /// True when it has started a login or a fetch. That ends in `UpdateGlobalRanking`, or else hides the loading
  /// indicator. A fresh page is announced at once.
  bool InitGlobalRanking();
  void GetListGlobalPlayer(int limit, int skipIndex);
  void callbackGetFriendRankingData(const FBFriendQuery& friends);
  /// Marks both rankings as stale, whatever the value; each cloud save does.
  void IsNewData(bool) { IsNeedLoadFriendData = IsNeedLoadGlobalData = true; }
  void SetIsNewData() { IsNewData(true); }
  /// The friends, the best first.
  const std::vector<OnePlayerRankingData>& GetListFriend() const { return ListFriend; }
  AllSongRanking& InfoAllSong() { return infoAllSong; }
  const std::optional<GlobalRankingData>& GetGlobalRankingData() const { return globalRankingData; }
  /// The player's place in `ListFriend`, from 1; 0, with an error line, when absent.
  int MyRank() const;
  /// Whether a request for either ranking is still unanswered.
  bool IsLoadingRankings() const { return _isLoadData || globalRequests > 0 || loggingIn; }

  void UpdateNewRankingData(const std::vector<OnePlayerRankingData>& friends);
  void RefreshRankingData();
  /// From 0; -1 when the player is not on the song's board.
  int GetRankMeBySong(int songId) const;
  /// Gives none when the call fails or its reply cannot be read.
  void GetSongGlobalRanking(int songId, Callback<const std::optional<SongRankingGlobal>&> onCompleteAction = {});
  /// Sends nothing for a score below 1.
  void UpdateBestScore(int songId, int score);

  /// A user of the hub, anonymous or not, has been written into the record.
  Event<> OnSignInSuccess;
  /// An attempt of `LoginProvider` or `LoginFacebook` is over, whatever came of it. Take waiting signs down here.
  Event<> OnLoginEnded;

  /// `OnSignInSuccess` has been raised.
  bool IsULSInitialized = false;
  bool IsLoginParseSucessed = false;
  bool IsNeedLoadFriendData = true;
  bool IsNeedLoadGlobalData = true;

  /// The best first.
  std::vector<OnePlayerRankingData> ListFriend;
  AllSongRanking infoAllSong;
  /// The last valid page.
  std::optional<GlobalRankingData> globalRankingData;

 private:
  void OnStarted() override;
  void OnFrame() override;

  void OnHubSignedIn() { StartRoutine(GetPlayerData()); }
  void OnHubFailed();
  Routine GetPlayerData();
  void WritePlayerId();
  void OnIdentityChanged(const std::string& velId, const std::string& error);
  void OnProfile(const SocialResult& reply);
  void EndLogin();

  Routine RunCloudLogin(Callback<> onSuccess, Callback<> onFail);
  void MergeCloudCopy(const CloudLoginResult& result, Callback<> onSuccess, Callback<> onFail);
  void AskAboutConflict(SharedRecord cloudCopy, Callback<> onSuccess, Callback<> onFail);

  void LoadFriends();
  void OnFriendRanking(const ValueMap& reply);
  void EndFriendLoad();
  void OnGlobalPage(const ValueMap& reply);

  Callback<> callbackAfterLogin;
  bool attempting = false;
  bool followsIdentity = false;
  bool loggingIn = false;
  /// Set while the conflict dialog waits for an answer.
  std::weak_ptr<ConflictDataHandle> openConflict;

  std::vector<std::string> listStringFriend;
  bool _isLoadData = false;
  float _currentTime = 0;
  int globalRequests = 0;
};

}  // namespace tessaly::account
