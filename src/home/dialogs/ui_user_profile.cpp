#include "home/dialogs/ui_user_profile.h"

#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "core/bus/lasting_messages.h"
#include "core/localization/localization_manager.h"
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
using core::LocalizationManager;
using core::MessageBusType;
using state::Configs;
using state::RemoteConfigs;
using ui::UIHost;

constexpr char kTermsSetting[] = "links.terms";
constexpr char kPrivacySetting[] = "links.privacy";

/// By `HapticState`.
constexpr int kHapticTexts[] = {25555, 25556, 25557, 25558};

std::string Text(int id) { return LocalizationManager::GetTextByID(id); }

void PlayClick() { songs::AudioEffectManager::Instance()->PlayClickBtn(); }

std::string LanguageName() {
  for (const auto& language : LocalizationManager::IndexLocalization()) {
    if (language.index == LocalizationManager::IndexLocalize()) return language.name;
  }
  return "";
}

}  // namespace

REGISTER_CLASS(UIUserProfile);

void UIUserProfile::Reflect(Type<UIUserProfile>& type) {
  using Self = UIUserProfile;
  type.Base<UIHostDialog>()
      .Field("AvatarImg", &Self::AvatarImg)
      .Field("GMButton", &Self::GMButton)
      .Field("btnLogin", &Self::btnLogin)
      .Field("txtLogin", &Self::txtLogin)
      .Field("txtLanguage", &Self::txtLanguage)
      .Field("txtHaptics", &Self::txtHaptics)
      .Property("PercentValue", &Self::PercentValue)
      .Property("LevelValue", &Self::LevelValue)
      .Property("CrownValue", &Self::CrownValue)
      .Property("StarValue", &Self::StarValue)
      .Property("UserNameValue", &Self::UserNameValue)
      .Property("RankValue", &Self::RankValue)
      .Property("HasRank", &Self::HasRank)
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
  static Event<> tapped;
  return tapped;
}

void UIUserProfile::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  if (!originAvatar) originAvatar = AvatarImg->sprite;
  Refresh();
  GMButton->SetActive(true);
  btnLogin->SetActive(RemoteConfigs().ULS != 0 || RemoteConfigs().show_facebook_login);
  OnlineService::Instance()->OnSignInSuccess.Add(this, &UIUserProfile::OnSignInSuccess);
  core::OnLastingMessage(MessageBusType::LocalizeUpdate, this, &UIUserProfile::Refresh);
}

void UIUserProfile::OnHide() {
  UIHostDialog::OnHide();
  OnlineService::Instance()->OnSignInSuccess.RemoveAll(this);
  core::LastingMessages(MessageBusType::LocalizeUpdate).RemoveAll(this);
  GMButton->SetActive(false);
}

void UIUserProfile::Refresh() {
  const player::PlayerDataModel& record = player::Record();
  Set(PercentValue, record.GetExpPercent());
  Set(LevelValue, record.level);
  Set(CrownValue, record.GetTotalCrowns());
  Set(StarValue, record.GetTotalStars());
  Set(GameVersion, "Game Version: " + state::GameManager::build_version);
  txtLanguage->SetText(LanguageName());
  txtHaptics->SetText(Text(kHapticTexts[size_t(Configs().hapticState) % std::size(kHapticTexts)]));
  ShowAccount();
}

void UIUserProfile::ShowAccount() {
  const Ref<OnlineService> online = OnlineService::Instance();
  isLogined = RemoteConfigs().ULS != 0 ? online->IsLogined() : FacebookManager::Instance()->IsLogin();
  txtLogin->SetText(isLogined ? "Logout" : "Login");

  if (IsSignedIn()) {
    Set(RankValue, std::to_string(online->MyRank()));
    Set(HasRank, true);
    Set(UserNameValue, player::Record().facebook_name);
    LoadAvatar({this, [this](std::shared_ptr<Sprite> picture) { AvatarImg->sprite = std::move(picture); }});
  } else {
    Set(RankValue, "...");
    Set(HasRank, false);
    Set(UserNameValue, std::string("Guest"));
    AvatarImg->sprite = originAvatar;
  }
}

void UIUserProfile::OnSignInSuccess() {
  ShowAccount();
  HideMe();
  UIHost::Loading()->Hide();
}

void UIUserProfile::OnClick_Login() {
  if (!isLogined) {
    HideMe();
    return UIHost::Instance()->ShowDialog<UIRecommendLoginFacebook>();
  }
  SignOut();
  // The sign-out has ended by now, so the indicator ends with the refresh.
  const Ref<ui::UIActivity> loading = UIHost::Loading();
  loading->Show();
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
  const size_t next = (size_t(Configs().hapticState) + 1) % std::size(kHapticTexts);
  Configs().hapticState = state::HapticState(next);
  txtHaptics->SetText(Text(kHapticTexts[next]));
}

void UIUserProfile::OnTermAndConditionClicked() { Device::OpenAddress(Settings::Text(kTermsSetting)); }

void UIUserProfile::OnPrivacyPolicyClicked() { Device::OpenAddress(Settings::Text(kPrivacySetting)); }

void UIUserProfile::OnCloseButtonClicked() {
  PlayClick();
  HideMe();
}

}  // namespace tessaly::home
