// Invites the player to sign in, and names the diamonds that the cloud pays for a new account.
#pragma once

#include "account/sign_in/auth_provider.h"
#include "core/bus/message_bus.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::home {

class UIRecommendLoginFacebook : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UIRecommendLoginFacebook>& type);

  void OnShow(const Values& args) override;

  void OnClick_Facebook() { SignInWith(account::Provider::Facebook); }
  void OnClick_Google() { SignInWith(account::Provider::Google); }
  void OnClick_Apple() { SignInWith(account::Provider::Apple); }
  /// The social network's own login.
  void OnBtnConnectClicked();
  void OnBtnCloseClicked() { Close(); }

 private:
  void OnStarted() override;

  void SignInWith(account::Provider provider);
  void OnAlreadySignedIn();
  void OnGlobalRanking(const core::Message&);
  void OnSignInSuccess();
  void Close();

  /// The buttons for the social network's own login, and those for the account service.
  Ref<Node> ui_1, ui_2;
  Ref<Node> btnApple;
  int DiamondReward = 0;
};

}  // namespace tessaly::home
