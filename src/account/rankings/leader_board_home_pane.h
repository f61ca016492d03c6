// A panel of the home screen that offers a login, or else shows the first friends of the ranking and leads to the
// leaderboard; its rows, and what fills them.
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

/// Shows the first friends of the ranking that the online service holds, with a row of `row` for each, anew at every
/// update of the ranking; `empty` says so when it holds nobody. It asks the back end for nothing.
class LeaderBoardHomeRows : public Component {
 public:
  static void Reflect(Type<LeaderBoardHomeRows>& type);

 private:
  void OnEnabled() override;
  void OnDisabled() override;
  void Fill(const core::Message& = {});

  Ref<Node> row;
  Ref<Node> empty;
  int count = 3;
};

}  // namespace tessaly::account
