/*
 * Switches a home-screen panel between a login part, a small ranking and a waiting part, and fills
 * the rows of that ranking. The Facebook login state picks the part when the panel is enabled and
 * when a login of the online service ends; bus messages and login callbacks move it in between.
 * The rows are cut from the friend list that `OnlineService` holds and follow its
 * `UpdateFriendRanking` message, so the panel and the rows do not call each other. What is
 * subscribed on enabling is unsubscribed on disabling with the same object and method.
 */
#include "account/rankings/leader_board_home_pane.h"

#include "account/cloud/parse_cloud_ctrl.h"
#include "account/cloud/record_links.h"
#include "account/online_service.h"
#include "account/rankings/ui_leader_board.h"
#include "account/social/facebook_manager.h"
#include "core/net/resource_loader_manager.h"
#include "state/constants/cloud_api.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::account {

using core::MessageBus;
using core::MessageBusType;
using Pane = LeaderBoardHomePane;

REGISTER_CLASS(LeaderBoardHomePane);
REGISTER_CLASS(LeaderBoardHomeItemPane);
REGISTER_CLASS(LeaderBoardHomeRows);

void LeaderBoardHomePane::Reflect(Type<Pane>& type) {
  type.Field("Login", &Pane::Login).Field("MiniLeaderboard", &Pane::MiniLeaderboard);
  type.Field("WaitingPhase", &Pane::WaitingPhase).Method("OnClickItem", &Pane::OnClickItem);
}

void LeaderBoardHomePane::OnEnabled() {
  // Messages sent while the panel was disabled did not reach it, so the part to show is worked out
  // afresh.
  ShowLoginState();
  MessageBus::Subscribe(MessageBusType::FinishSyncLevelRanking, {this, &Pane::OnFinishSyncLevelRanking});
  MessageBus::Subscribe(MessageBusType::FacebookLoginFailed, {this, &Pane::OnFacebookLoginFailed});
  OnlineService::Instance()->OnLoginEnded.Add(this, &Pane::ShowLoginState);
}

void LeaderBoardHomePane::OnDisabled() {
  MessageBus::Unsubscribe(MessageBusType::FinishSyncLevelRanking, {this, &Pane::OnFinishSyncLevelRanking});
  MessageBus::Unsubscribe(MessageBusType::FacebookLoginFailed, {this, &Pane::OnFacebookLoginFailed});
  // The service may be gone before the panel is, so its event is touched only while the instance
  // is valid.
  if (OnlineService::IsInstanceValid()) OnlineService::Instance()->OnLoginEnded.RemoveAll(this);
}

void LeaderBoardHomePane::Show(const Ref<Node>& part) {
  // Each part is set on every call, so the one shown before goes off without being remembered. A
  // node that is none of the three would leave the panel blank.
  for (const Ref<Node>& node : {Login, MiniLeaderboard, WaitingPhase}) node->SetActive(node == part);
}

void LeaderBoardHomePane::ShowLoginState() { Show(FacebookManager::Instance()->IsLogin() ? MiniLeaderboard : Login); }

void LeaderBoardHomePane::OnClickItem() {
  FacebookManager::Instance()->IsLogin() ? ui::UIHost::Instance()->ShowScreen<UILeaderBoard>() : LoginFacebook();
}

void LeaderBoardHomePane::LoginFacebook() {
  // Goes up before the request, so that an answer that comes at once is not covered by the waiting
  // part.
  Show(WaitingPhase);
  const Callback<> after(this, &Pane::CallbackAfterLogin);
  OnlineService& online = *OnlineService::Instance();
  // Both routes report to `CallbackAfterLogin`; only the second names the provider and the place
  // the login came from.
  state::RemoteConfigs().ULS == 0 ? online.LoginFacebook(after)
                                  : online.LoginProvider(Provider::Facebook, "leaderboard_home", after);
}

void LeaderBoardHomePane::OnFBLoggedIn(const CallbackFromFacebook& outcome) {
  if (outcome.result_code == CallbackFromFacebook::kSuccess) {
    return FacebookManager::Instance()->InitInformationFacebook({this, &Pane::OnProfile});
  }
  // No `Show` here: the message comes back to `OnFacebookLoginFailed`, which puts up the login
  // part if the panel is enabled.
  MessageBus::Annouce({MessageBusType::FacebookLoginFailed});
  Log::Error("Log in facebook failed");
}

void LeaderBoardHomePane::OnProfile(const SocialResult& reply) {
  // The panel stays as it is: this road never puts up the waiting sign, and a login of the online service that did
  // takes it down when that login ends.
  if (!WriteSocialProfile(reply)) return;
  player::PlayerDataService::Instance()->ForceSave(false, true);
  MessageBus::Annouce({MessageBusType::FacebookLoginSuccessed});
  Show(MiniLeaderboard);

  const auto onLoggedIn = [this](const ValueMap& result) {
    Log::Error("Send Login Success{}", ToJson(result));
    FacebookManager::Instance()->InitFriendFBList({this, &Pane::OnFBFriendIn});
  };
  // The panel already shows the ranking by now, and a failure of this call is only logged, so it
  // does not bring the login part back.
  ParseCloudCtrl::Instance()->ParseCloudFuntion(
      state::CloudAPI::Login, RecordParameters(ToJson(player::Record())), {this, onLoggedIn},
      [](const std::string& error) { Log::Error("Send Login Fail{}", error); });
}

void LeaderBoardHomeItemPane::Reflect(Type<LeaderBoardHomeItemPane>& type) {
  using Row = LeaderBoardHomeItemPane;
  type.Field("avatar", &Row::avatar).Field("lblTotalCrown", &Row::lblTotalCrown);
  type.Field("lblTotalStars", &Row::lblTotalStars)
      .Field("lblIndex", &Row::lblIndex)
      .Field("clDefault", &Row::clDefault);
}

void LeaderBoardHomeItemPane::Init(const OnePlayerRankingData& data, std::string_view index) {
  // The texts below are set without waiting for the picture. If none arrives, the avatar keeps the
  // sprite it came with.
  core::ResourceLoaderManager::Instance()->DownloadSprite(ProfilePictureUrl(data.id),
                                                          {this, [this](std::shared_ptr<Sprite> sprite) {
                                                             if (avatar && sprite) avatar->sprite = std::move(sprite);
                                                           }});
  lblTotalCrown->SetText(std::to_string(data.totalCrown));
  lblTotalStars->SetText(std::to_string(data.totalStar));
  lblIndex->SetText(index);
  // Rows of other players end here and keep the colours of the template. Only the player's own row
  // goes on to be highlighted.
  if (data.id != player::Record().facebook_id) return Log::Info("Different between dataID and facebookID");
  Get<Image>()->color = clDefault;
  lblTotalCrown->color = lblTotalStars->color = Color::White();
}

void LeaderBoardHomeRows::Reflect(Type<LeaderBoardHomeRows>& type) {
  type.Field("row", &LeaderBoardHomeRows::row)
      .Field("empty", &LeaderBoardHomeRows::empty)
      .Field("count", &LeaderBoardHomeRows::count);
}

void LeaderBoardHomeRows::OnEnabled() {
  // Shows what the service holds already, since the next update may be a while away.
  Fill();
  MessageBus::Subscribe(MessageBusType::UpdateFriendRanking, {this, &LeaderBoardHomeRows::Fill});
}

void LeaderBoardHomeRows::OnDisabled() {
  MessageBus::Unsubscribe(MessageBusType::UpdateFriendRanking, {this, &LeaderBoardHomeRows::Fill});
}

// All children of this node go, so the template `row` and the `empty` notice have to live outside
// it.
void LeaderBoardHomeRows::Fill(const core::Message&) {
  // New rows each time: a row keeps the highlight of the player's own, whoever it shows next.
  GetNode().DestroyChildren();
  const std::vector<OnePlayerRankingData>& friends = OnlineService::Instance()->GetListFriend();
  // With `count` 3 and five friends, three rows are made, numbered 1 to 3; with two friends, two.
  // The list is sorted by the service, so these are the best placed.
  const int shown = std::min(count, int(friends.size()));
  for (int place = 0; place < shown; ++place) {
    row->Clone(&GetNode())->Get<LeaderBoardHomeItemPane>()->Init(friends[place], std::to_string(place + 1));
  }
  if (empty) empty->SetActive(shown == 0);
}

}  // namespace tessaly::account
