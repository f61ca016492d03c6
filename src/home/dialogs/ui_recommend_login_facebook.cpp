/*
 * Offers sign-in through one of two button sets, chosen by the remote ULS setting. One set logs in
 * through FacebookManager's network, the other through the providers of OnlineService. A player
 * who is already signed in gets the global ranking started instead, and the dialog closes at once.
 * Close is the common way out and also takes down the loading indicator.
 */
#include "home/dialogs/ui_recommend_login_facebook.h"

#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "home/player_account.h"
#include "state/game_manager.h"
#include "telemetry/event_vocabulary.h"
#include "ui/host/ui_host.h"

namespace tessaly::home {
namespace {

using account::OnlineService;
using core::MessageBus;
using core::MessageBusType;
using ui::UIHost;
using Self = UIRecommendLoginFacebook;

constexpr float kSecondsBeforeClosing = 1;

}  // namespace

REGISTER_CLASS(UIRecommendLoginFacebook);

void UIRecommendLoginFacebook::Reflect(Type<Self>& type) {
  type.Base<UIHostDialog>()
      .Field("ui_1", &Self::ui_1)
      .Field("ui_2", &Self::ui_2)
      .Field("btnApple", &Self::btnApple)
      .Property("DiamondReward", &Self::DiamondReward)
      .Method("OnClick_Facebook", &Self::OnClick_Facebook)
      .Method("OnClick_Google", &Self::OnClick_Google)
      .Method("OnClick_Apple", &Self::OnClick_Apple)
      .Method("OnBtnConnectClicked", &Self::OnBtnConnectClicked)
      .Method("OnBtnCloseClicked", &Self::OnBtnCloseClicked);
}

void UIRecommendLoginFacebook::OnStarted() {
  OnlineService::Instance()->OnSignInSuccess.Add(this, &Self::OnSignInSuccess);
}

void UIRecommendLoginFacebook::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  Set(DiamondReward, state::Configs().DiamondLoginReward);
  btnApple->SetActive(false);
  // With ULS at 0 the first set shows, and with 1 the second. The Apple button is hidden at each
  // showing, whatever the setting.
  ui_1->SetActive(state::RemoteConfigs().ULS < 1);
  ui_2->SetActive(state::RemoteConfigs().ULS > 0);
}

void UIRecommendLoginFacebook::SignInWith(account::Provider provider) {
  const Ref<OnlineService> online = OnlineService::Instance();
  if (online->IsLogined()) return OnAlreadySignedIn();
  // Only Facebook puts up the indicator here. Close, handed to the login as its callback, takes it
  // down again.
  if (provider == account::Provider::Facebook) UIHost::Loading()->Show();
  online->LoginProvider(provider, telemetry::ConstantULSValues::RecommendLogin, {this, &Self::Close});
}

void UIRecommendLoginFacebook::OnBtnConnectClicked() {
  // This button asks FacebookManager and not OnlineService, because the network's login has a
  // state of its own.
  if (account::FacebookManager::Instance()->IsLogin()) return OnAlreadySignedIn();
  OnlineService::Instance()->LoginFacebook({this, &Self::Close});
}

void UIRecommendLoginFacebook::OnAlreadySignedIn() {
  // The ranking message is awaited only if InitGlobalRanking returns true. The dialog closes
  // either way, so the answer can arrive after it is hidden.
  if (OnlineService::Instance()->InitGlobalRanking()) {
    MessageBus::Subscribe(MessageBusType::UpdateGlobalRanking, {this, &Self::OnGlobalRanking});
  }
  Close();
}

void UIRecommendLoginFacebook::OnGlobalRanking(const core::Message&) {
  // Listens for one answer only. The subscription is removed with the same message type and method
  // that it was made with.
  MessageBus::Unsubscribe(MessageBusType::UpdateGlobalRanking, {this, &Self::OnGlobalRanking});
  UIHost::Loading()->Hide();
}

// Leaves the dialog up for one more second after a successful sign-in.
void UIRecommendLoginFacebook::OnSignInSuccess() { CallAfter(kSecondsBeforeClosing, {this, &Self::Close}); }

void UIRecommendLoginFacebook::Close() {
  UIHost::Loading()->Hide();
  HideMe();
}

}  // namespace tessaly::home
