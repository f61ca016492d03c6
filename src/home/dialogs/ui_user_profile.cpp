/*
 * Shows the player's progress and account, and leads to the sign-in, language, daily reward and
 * legal pages. OnShow copies the record into bound properties through Refresh, which ends in
 * ShowAccount; that method also sets isLogined, on which the login button later decides between
 * signing in and signing out. The dialog listens for a successful sign-in only while it is shown.
 * The remote ULS setting determines which service is asked about the login.
 */
#include "home/dialogs/ui_user_profile.h"

#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "home/dialogs/ui_popup_change_language.h"
#include "home/dialogs/ui_recommend_login_facebook.h"
#include "home/notices.h"
#include "home/player_account.h"
#include "platform/data/settings.h"
#include "platform/device/device.h"
#include "player/player_data_service.h"
#include "progression/popups/daily_popup_controller.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::home {
namespace {

using account::FacebookManager;
using account::OnlineService;
using state::Configs;
using state::RemoteConfigs;
using ui::UIHost;

constexpr char kTermsSetting[] = "links.terms";
constexpr char kPrivacySetting[] = "links.privacy";

/// OFF, ON, ALWAYS and PERFECT, in turn.
constexpr int kHapticStates = 4;

void PlayClick() { songs::AudioEffectManager::Instance()->PlayClickBtn(); }

}  // namespace

REGISTER_CLASS(UIUserProfile);

void UIUserProfile::Reflect(Type<UIUserProfile>& type) {
  using Self = UIUserProfile;
  type.Base<UIHostDialog>()
      .Field("AvatarImg", &Self::AvatarImg)
      .Field("GMButton", &Self::GMButton)
      .Field("btnLogin", &Self::btnLogin)
      .Field("txtLogin", &Self::txtLogin)
      .Property("PercentValue", &Self::PercentValue)
      .Property("LevelValue", &Self::LevelValue)
      .Property("CrownValue", &Self::CrownValue)
      .Property("StarValue", &Self::StarValue)
      .Property("UserNameValue", &Self::UserNameValue)
      .Property("RankValue", &Self::RankValue)
      .Property("AvatarUrlValue", &Self::AvatarUrlValue)
      .Property("GameVersion", &Self::GameVersion)
      .Method("OnClick_Login", &Self::OnClick_Login)
      .Method("OnBtnChangeLanguageClicked", &Self::OnBtnChangeLanguageClicked)
      .Method("OnDailyRewardClicked", &Self::OnDailyRewardClicked)
      .Method("OnUploadContentButtonClicked", &Self::OnUploadContentButtonClicked)
      .Method("CycleHapticState", &Self::CycleHapticState)
      .Method("OnTermAndConditionClicked", &Self::OnTermAndConditionClicked)
      .Method("OnPrivacyPolicyClicked", &Self::OnPrivacyPolicyClicked)
      .Method("OnCloseButtonClicked", &Self::OnCloseButtonClicked)
      .Method("OnGMButtonClicked", &Self::OnGMButtonClicked);
}

Event<>& UIUserProfile::GMButtonTapped() {
  // One event for the whole program, created at the first call. It belongs to no dialog, so a
  // listener can be added before a profile has ever been shown.
  static Event<> tapped;
  return tapped;
}

void UIUserProfile::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  // Keeps the layout's own picture for guests. It has to be taken before Refresh, which may put
  // the account's picture in its place, and only once, since later showings may start with that
  // picture.
  if (!originAvatar) originAvatar = AvatarImg->sprite;
  Refresh();
  GMButton->SetActive(true);
  // The button is hidden in one case only: ULS is 0 and the Facebook login is switched off too.
  btnLogin->SetActive(RemoteConfigs().ULS != 0 || RemoteConfigs().show_facebook_login);
  OnlineService::Instance()->OnSignInSuccess.Add(this, &UIUserProfile::OnSignInSuccess);
}

void UIUserProfile::OnHide() {
  UIHostDialog::OnHide();
  // Matches the Add in OnShow; without it, each showing would leave one more handler behind.
  OnlineService::Instance()->OnSignInSuccess.RemoveAll(this);
  GMButton->SetActive(false);
}

void UIUserProfile::Refresh() {
  const player::PlayerDataModel& record = player::Record();
  Set(PercentValue, record.GetExpPercent());
  Set(LevelValue, record.level);
  Set(CrownValue, record.GetTotalCrowns());
  Set(StarValue, record.GetTotalStars());
  Set(GameVersion, "Game Version: " + state::GameManager::build_version);
  ShowAccount();
}

void UIUserProfile::ShowAccount() {
  const Ref<OnlineService> online = OnlineService::Instance();
  // With ULS at 0 the Facebook login counts, and with any other value the online service's. The
  // result sets the button's text, while the rank, name and picture below follow the separate
  // check IsSignedIn.
  isLogined = RemoteConfigs().ULS != 0 ? online->IsLogined() : FacebookManager::Instance()->IsLogin();
  txtLogin->SetText(isLogined ? "Logout" : "Login");

  if (IsSignedIn()) {
    Set(RankValue, std::to_string(online->MyRank()));
    Set(UserNameValue, player::Record().facebook_name);
    // The picture comes through a callback, so it need not be there yet when this method returns.
    LoadAvatar({this, [this](std::shared_ptr<Sprite> picture) { AvatarImg->sprite = std::move(picture); }});
  } else {
    Set(RankValue, "...");
    Set(UserNameValue, std::string("Guest"));
    // Brings back the layout's picture, which matters after a sign-out, when the image may still
    // show the account's.
    AvatarImg->sprite = originAvatar;
  }
}

void UIUserProfile::OnSignInSuccess() {
  ShowAccount();
  HideMe();
  UIHost::Loading()->Hide();
}

void UIUserProfile::OnClick_Login() {
  // Uses the state found by the last ShowAccount, so the action agrees with the text on the
  // button. The profile hides before the sign-in dialog opens.
  if (!isLogined) {
    HideMe();
    return UIHost::Instance()->ShowDialog<UIRecommendLoginFacebook>();
  }
  SignOut();
  // The sign-out has ended by now, so the indicator ends with the refresh.
  const Ref<ui::UIActivity> loading = UIHost::Loading();
  loading->Show();
  // Reads the account again after the sign-out, which turns the button back to "Login" once the
  // service reports no login.
  Refresh();
  loading->Hide();
}

void UIUserProfile::OnBtnChangeLanguageClicked() { UIHost::Instance()->ShowDialog<UIPopupChangeLanguage>(); }

void UIUserProfile::OnDailyRewardClicked() {
  PlayClick();
  progression::DailyPopupController::Instance()->ShowWithType(player::DailyPopupType::REWARD);
}

void UIUserProfile::OnUploadContentButtonClicked() {
  PlayClick();
  ShowNotice(kNoUploads);
}

void UIUserProfile::CycleHapticState() {
  // Steps through the states and wraps round: 0 becomes 1, and 3 becomes (3 + 1) % 4 = 0. A state
  // added to the enum is reached only if kHapticStates grows with it.
  Configs().hapticState = state::HapticState((int(Configs().hapticState) + 1) % kHapticStates);
}

// The address is looked up at each tap, so the dialog holds no copy of it.
void UIUserProfile::OnTermAndConditionClicked() { Device::OpenAddress(Settings::Text(kTermsSetting)); }

void UIUserProfile::OnPrivacyPolicyClicked() { Device::OpenAddress(Settings::Text(kPrivacySetting)); }

void UIUserProfile::OnCloseButtonClicked() {
  PlayClick();
  HideMe();
}

}  // namespace tessaly::home
