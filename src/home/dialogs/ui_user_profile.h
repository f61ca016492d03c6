// The player's profile: level, stars, crowns and account, with the settings and the small print.
#pragma once

#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::home {

class UIUserProfile : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UIUserProfile>& type);

  /// Each tap on the unseen control over the version. The developer console's gate counts them.
  static Event<>& GMButtonTapped();

  void OnShow(const Values& args) override;
  void OnHide() override;

  /// Opens the sign-in prompt, or signs out.
  void OnClick_Login();
  void OnBtnChangeLanguageClicked();
  void OnDailyRewardClicked();
  void OnUploadContentButtonClicked();
  /// The choice lasts for this run.
  void CycleHapticState();
  void OnTermAndConditionClicked();
  void OnPrivacyPolicyClicked();
  void OnCloseButtonClicked();

 private:
  void Refresh();
  void ShowAccount();
  void OnSignInSuccess();
  void OnGMButtonClicked() { GMButtonTapped().Raise(); }

  Ref<Image> AvatarImg;
  Ref<Node> GMButton, btnLogin;
  Ref<Label> txtLogin;
  std::shared_ptr<Sprite> originAvatar;
  bool isLogined = false;

  float PercentValue = 0;
  int LevelValue = 0;
  int CrownValue = 0;
  int StarValue = 0;
  std::string UserNameValue;
  std::string RankValue = "...";
  std::string AvatarUrlValue;
  std::string GameVersion;
};

}  // namespace tessaly::home
