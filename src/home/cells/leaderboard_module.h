// The leaderboard's cell among the songs: the player's place among friends, or an invitation to sign in.
#pragma once

#include "platform/canvas/image.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::home {

struct LeaderboardModel : ui::ObservableModel {
  static void Reflect(Type<LeaderboardModel>& type);

  std::string PhotoUrl;
  std::string FacebookID;
  int TotalStar = 0;
  int TotalCrown = 0;
  int FriendRanking = 0;  ///< From 1; 0 when the player is not ranked.
};

class LeaderboardModule : public ui::UIHostModule<LeaderboardModel> {
 public:
  /// Seconds for which a tap waits for the global ranking, with the screen covered.
  static constexpr float kRankingTimeout = 15;

  static void Reflect(Type<LeaderboardModule>& type);

  /// Opens the leaderboard, or asks the player to sign in.
  void OnClickItem();
  void LoginFacebook();

 private:
  enum class Phase { SignedOut, Waiting, SignedIn };

  void OnEnabled() override;
  void OnDisabled() override;

  void Show(Phase phase);
  void ShowSignInState();
  void CallbackAfterLogin() { Show(Phase::SignedIn); }
  void OnFacebookLoginFailed() { Show(Phase::SignedOut); }
  void OnFinishSyncLevelRanking() { WaitingPhase->SetActive(false); }
  void OnUpdateGlobalRanking();
  void UpdateRankingData();
  Routine OpenWhenRanked();

  Ref<Image> avatarImage;
  Ref<Node> Login, MiniLeaderboard, WaitingPhase;
  RoutineHandle opening;
  bool globalRankingArrived = false;
};

}  // namespace tessaly::home
