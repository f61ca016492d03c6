// A panel for the home screen that offers a login, or else the way to the leaderboard; and a row for it.
#pragma once

#include "account/rankings/ranking_data.h"
#include "account/social/facebook_records.h"
#include "core/bus/message_bus.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"

namespace tessaly::account {

class LeaderBoardHomePane : public Component {
 public:
  static void Reflect(Type<LeaderBoardHomePane>& type);

  void OnClickItem();
  void LoginFacebook();
  void CallbackAfterLogin() { Show(MiniLeaderboard); }
  /// For a login that was started on `FacebookManager` itself. It sends the record to the cloud, and merges nothing.
  void OnFBLoggedIn(const CallbackFromFacebook& outcome);

  // The panel has no list of its own, so these do nothing.
  void ShowMiniRanking() {}
  void RefeshListUser(const std::vector<OnePlayerRankingData>&) {}
  void ResetListUser() {}
  void OnFBFriendIn(const FBFriendQuery&) {}

 private:
  void OnEnabled() override;
  void OnDisabled() override;

  /// Shows one of the three parts.
  void Show(const Ref<Node>& part);
  void ShowLoginState();
  void OnFinishSyncLevelRanking(const core::Message&) { WaitingPhase->SetActive(false); }
  void OnFacebookLoginFailed(const core::Message&) { Show(Login); }
  void OnProfile(const SocialResult& reply);

  Ref<Node> Login, MiniLeaderboard, WaitingPhase;
};

class LeaderBoardHomeItemPane : public Component {
 public:
  static void Reflect(Type<LeaderBoardHomeItemPane>& type);

  void Init(const OnePlayerRankingData& data, std::string_view index);

 private:
  Ref<Image> avatar;
  Ref<Label> lblTotalCrown, lblTotalStars, lblIndex;
  Color clDefault;  ///< Of the player's own row.
};

}  // namespace tessaly::account
