/*
 * Shows the player's standing among friends, or a sign-in button, and opens the global leaderboard
 * on a tap. While enabled, the cell listens for ranking and login messages; Show switches between
 * its three phases, and UpdateRankingData copies the player's record into the model. A tap that
 * has to wait for the global ranking runs OpenWhenRanked, which subscribes on its own and covers
 * the screen until an answer, a failure or the timeout.
 */
#include "home/cells/leaderboard_module.h"

#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "core/bus/lasting_messages.h"
#include "home/player_account.h"
#include "player/player_data_service.h"
#include "ui/host/ui_host.h"

namespace tessaly::home {
namespace {

using account::OnlineService;
using core::LastingMessages;
using core::MessageBusType;
using ui::UIHost;

constexpr char kLeaderboardDialog[] = "UILeaderBoard";

}  // namespace

REGISTER_CLASS(LeaderboardModel);
REGISTER_CLASS(LeaderboardModule);

// IsRanked is computed on reading and has no field: a FriendRanking of 0 gives false, 1 or more
// gives true.
void LeaderboardModel::Reflect(Type<LeaderboardModel>& type) {
  type.Base<ObservableModel>()
      .Property("PhotoUrl", &LeaderboardModel::PhotoUrl)
      .Property("FacebookID", &LeaderboardModel::FacebookID)
      .Property("TotalStar", &LeaderboardModel::TotalStar)
      .Property("TotalCrown", &LeaderboardModel::TotalCrown)
      .Property("FriendRanking", &LeaderboardModel::FriendRanking)
      .Property("IsRanked", [](const LeaderboardModel& model) { return model.FriendRanking > 0; });
}

void LeaderboardModule::Reflect(Type<LeaderboardModule>& type) {
  type.Base<UIHostModule>()
      .Field("avatarImage", &LeaderboardModule::avatarImage)
      .Field("Login", &LeaderboardModule::Login)
      .Field("MiniLeaderboard", &LeaderboardModule::MiniLeaderboard)
      .Field("WaitingPhase", &LeaderboardModule::WaitingPhase)
      .Method("OnClickItem", &LeaderboardModule::OnClickItem)
      .Method("LoginFacebook", &LeaderboardModule::LoginFacebook);
}

void LeaderboardModule::OnEnabled() {
  core::OnLastingMessage(MessageBusType::UpdateFriendRanking, this, &LeaderboardModule::UpdateRankingData);
  core::OnLastingMessage(MessageBusType::FinishSyncLevelRanking, this, &LeaderboardModule::OnFinishSyncLevelRanking);
  core::OnLastingMessage(MessageBusType::FacebookLoginFailed, this, &LeaderboardModule::OnFacebookLoginFailed);
  // A plainly wrong result: without these the cell would go on showing the standing of a player who has signed out.
  OnlineService::Instance()->OnLoginEnded.Add(this, &LeaderboardModule::ShowSignInState);
  SignedOut().Add(this, &LeaderboardModule::ShowSignInState);
  ShowSignInState();
  // ShowSignInState has just set this node, so the friend ranking is asked for only when signed
  // in; the listeners are already in place for the answer.
  if (MiniLeaderboard->IsActive()) OnlineService::Instance()->InitFriendRanking();
}

void LeaderboardModule::OnDisabled() {
  using enum MessageBusType;
  // UpdateGlobalRanking is not in this list: OpenWhenRanked adds and removes it itself and may
  // still be waiting while the cell is disabled.
  for (const auto kind : {UpdateFriendRanking, FinishSyncLevelRanking, FacebookLoginFailed}) {
    LastingMessages(kind).RemoveAll(this);
  }
  if (OnlineService::IsInstanceValid()) OnlineService::Instance()->OnLoginEnded.RemoveAll(this);
  SignedOut().RemoveAll(this);
}

void LeaderboardModule::Show(Phase phase) {
  Login->SetActive(phase == Phase::SignedOut);
  WaitingPhase->SetActive(phase == Phase::Waiting);
  MiniLeaderboard->SetActive(phase == Phase::SignedIn);
}

void LeaderboardModule::ShowSignInState() {
  Show(account::FacebookManager::Instance()->IsLogin() ? Phase::SignedIn : Phase::SignedOut);
}

void LeaderboardModule::UpdateRankingData() {
  const player::PlayerDataModel& record = player::Record();
  LeaderboardModel& model = *DataInstance();
  model.FacebookID = record.facebook_id;
  model.PhotoUrl = record.photoUrl;
  model.FriendRanking = OnlineService::Instance()->MyRank();
  model.TotalStar = record.GetTotalStars();
  model.TotalCrown = record.GetTotalCrowns();
  // The fields are assigned directly, so this one call announces them all together.
  model.OnPropertyChanged();

  // A download that fails tells nobody.
  avatarImage->SetAlpha(0);
  LoadAvatar({this, [this](std::shared_ptr<Sprite> picture) {
                avatarImage->sprite = std::move(picture);
                avatarImage->SetAlpha(1);
              }});
}

void LeaderboardModule::LoginFacebook() {
  // The waiting phase ends through CallbackAfterLogin, OnFacebookLoginFailed, or ShowSignInState
  // when a login ends.
  Show(Phase::Waiting);
  OnlineService::Instance()->LoginFacebook({this, &LeaderboardModule::CallbackAfterLogin});
}

void LeaderboardModule::OnClickItem() {
  OnlineService& online = *OnlineService::Instance();
  if (!online.IsLogined()) return UIHost::Instance()->ShowDialog("UIRecommendLoginFacebook");
  // A false result means there is nothing to wait for, so the dialog opens at once.
  if (!online.InitGlobalRanking()) return UIHost::Instance()->ShowDialog(kLeaderboardDialog);
  // The wait must go on when the list recycles this cell.
  opening = RunRoutine(this, OpenWhenRanked());
}

void LeaderboardModule::OnUpdateGlobalRanking() { globalRankingArrived = true; }

Routine LeaderboardModule::OpenWhenRanked() {
  // Cleared before subscribing, so an answer to an earlier tap does not count and one that comes
  // from here on is not wiped.
  globalRankingArrived = false;
  core::OnLastingMessage(MessageBusType::UpdateGlobalRanking, this, &LeaderboardModule::OnUpdateGlobalRanking);
  const Ref<ui::UIActivity> loading = UIHost::Loading();
  loading->Show();

  // A stuck screen: an answer that never comes would leave the indicator over the screen for good. The service takes
  // the indicator down itself when a call fails.
  const double deadline = Time::Real() + kRankingTimeout;
  co_await Until([&] { return globalRankingArrived || !loading->isLoading || Time::Real() >= deadline; });
  LastingMessages(MessageBusType::UpdateGlobalRanking).RemoveAll(this);
  loading->Hide();
  // With a start at 100 the deadline is 115: an answer noticed at 114 opens the dialog, one
  // noticed at 115 does not, and neither does a wait ended only by the indicator going down.
  if (globalRankingArrived && Time::Real() < deadline) UIHost::Instance()->ShowDialog(kLeaderboardDialog);
}

}  // namespace tessaly::home
