#include "ads/ads_manager.h"

#include "core/localization/localization_manager.h"
#include "platform/base/text.h"
#include "platform/storage/preferences.h"
#include "platform/time/date_time.h"
#include "player/player_data_service.h"
#include "songs/backing/audio_native_player.h"
#include "songs/sound/audio_effect_manager.h"
#include "songs/sound/audio_manager.h"
#include "state/constants/game_constant.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::ads {
namespace {

using player::PlayerDataService;
using state::Configs;
using ui::UIHost;

constexpr float kOverlaySeconds = 10;

// Text ids.
constexpr int kNoNetworkTitle = 26;
constexpr int kOk = 27;
constexpr int kNoNetwork = 28;
constexpr int kNoVideoTitle = 31;
constexpr int kNoVideo = 32;

void MuteGame(bool mute) {
  songs::AudioEffectManager::Instance()->MuteAll(mute);
  songs::AudioManager::Instance()->MuteAll(mute);
}

void ShowFailurePopup(ConnectFailType failure) {
  const auto text = core::LocalizationManager::GetTextByID;
  const bool offline = failure == ConnectFailType::NoInternet;
  UIHost::Instance()->ShowPopup(offline ? text(kNoNetworkTitle) : ToUpper(text(kNoVideoTitle)),
                                text(offline ? kNoNetwork : kNoVideo), text(kOk));
}

}  // namespace

REGISTER_CLASS(AdsManager);

void AdsManager::Init() {
  ResetTime();
  TimeIntervalAds = Configs().TimeIntervalAds;
}

void AdsManager::isPlusAdsTime(float timePlus, bool isResetCooldown) {
  TimeIntervalAds += timePlus;
  if (isResetCooldown) resetCooldownAds();
}

AdHelper& AdsManager::Helper() {
  AdHelper& helper = *AdHelper::Instance();
  if (!std::exchange(listening, true)) {
    helper.onIntertitialClosed.Add([] { ResetAds(true); });
    helper.onRewardVideoClosed.Add([] { ResetAds(true); });
  }
  return helper;
}

void AdsManager::ShowFullAds(Callback<> success, Callback<> fail, ClickShowAdsType clickType) {
  const auto failed = Unowned([fail = std::move(fail)] {
    ResetAds();
    fail();
  });
  Helper().ShowInterstitial(
      std::move(success), failed, [] { MuteGame(true); }, clickType);
}

void AdsManager::ShowRewardVideoAds(RewardType type, Callback<> onWatched, Callback<> onFailed,
                                    Callback<> onFailNetwork, Callback<> onVideoAdsFail) {
  // A second request fails without disturbing the silence of the first.
  const auto failed = Unowned([onFailed] {
    if (!AdHelper::Instance()->LoadingRewardVideo()) ResetAds();
    onFailed();
  });
  const auto unreachable = Unowned([=](ConnectFailType failure) {
    onFailed();
    const Callback<>& handler = failure == ConnectFailType::NoInternet ? onFailNetwork : onVideoAdsFail;
    if (handler) return handler();
    ResetAds();
    ShowFailurePopup(failure);
  });
  Helper().ShowRewardVideo(type, std::move(onWatched), failed, unreachable, [] {
    UIHost::Loading()->Show();
    MuteGame(true);
    CallAfter(kOverlaySeconds, HideLoading);
  });
}

void AdsManager::HideLoading() { UIHost::Loading()->Hide(); }

void AdsManager::ResetAds(bool forceInterupt) {
  HideLoading();
  if (forceInterupt && songs::AudioNativePlayer::IsInstanceValid())
    songs::AudioNativePlayer::Instance()->CallEndInterruption();
  MuteGame(false);
  songs::AudioManager::Instance()->CheckCachedFile();
}

void AdsManager::ResetTime() {
  using namespace state::GameConstant;
  const int today = ParseInt(DateTime::Now().Format(dateFormat)).value_or(0);
  if (int64_t{today} - Preferences::GetInt(KeyDateTime, today) >= Configs().DateTimeAdsReset) {
    PlayerDataService::Instance()->ResetFreeDiamondDaily();
  }
  Preferences::SetInt(KeyDateTime, today);
  Preferences::SaveSoon();
}

bool AdsManager::isMaxFreeDiamondCount() { return player::Record().freeDiamondCount >= Configs().FreeDiamondDaily; }

void AdsManager::plusCountFreeDiamond() { PlayerDataService::Instance()->PlusFreeDiamond(); }

}  // namespace tessaly::ads
