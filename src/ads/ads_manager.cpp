/*
 * Surrounds ad requests with the game's own effects, and keeps the interval between interstitials
 * and the daily count of free diamonds. Each request registers the close handlers, then passes
 * AdHelper callbacks that mute the game or undo that on failure. After an ad has shown, the sound
 * returns through the close events, not through the success callback. ResetAds is the shared way
 * back from the muting and the overlay.
 */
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
  // Added to the current interval, so calls add up: 30 and then 15 twice gives 60. Init puts the
  // configured value back.
  TimeIntervalAds += timePlus;
  if (isResetCooldown) resetCooldownAds();
}

void AdsManager::RegisterCloseEvent() {
  if (std::exchange(_isInitEvent, true)) return;
  AdHelper& helper = *AdHelper::Instance();
  helper.onIntertitialClosed.Add(this, &AdsManager::OnIntertitialClosed);
  helper.onRewardVideoClosed.Add(this, &AdsManager::OnRewardVideoClosed);
}

void AdsManager::ShowFullAds(Callback<> success, Callback<> fail, ClickShowAdsType clickType) {
  RegisterCloseEvent();
  const auto failed = Unowned([fail = std::move(fail)] {
    ResetAds();
    fail();
  });
  AdHelper::Instance()->ShowInterstitial(
      std::move(success), failed, [] { OnShowLoadingAction(false); }, clickType);
}

void AdsManager::ShowRewardVideoAds(bool checkSongName, RewardType type, Callback<> onWatched, Callback<> onFailed,
                                    Callback<> onFailNetwork, Callback<> onVideoAdsFail) {
  RegisterCloseEvent();
  const RoutineHandle overlayTimeOut = StartRoutine(IWaitingTimeoutVideoAds());
  // A second request fails without disturbing the silence of the first.
  const auto failed = Unowned([onFailed] {
    if (!AdHelper::Instance()->LoadingRewardVideo()) ResetAds();
    onFailed();
  });
  // A caller's own callback replaces the whole default answer, ResetAds as well as the popup.
  const auto unreachable = Unowned([=](ConnectFailType failure) {
    onFailed();
    if (failure == ConnectFailType::NoInternet) return onFailNetwork ? onFailNetwork() : OnFailNetwork();
    onVideoAdsFail ? onVideoAdsFail() : OnVideoAdsFail(overlayTimeOut);
  });
  AdHelper::Instance()->ShowRewardVideo(checkSongName, type, std::move(onWatched), failed, unreachable,
                                        [] { OnShowLoadingAction(true); });
}

void AdsManager::OnShowLoadingAction(bool showLoading) {
  if (showLoading) UIHost::Loading()->Show();
  MuteGame(true);
}

void AdsManager::OnFailNetwork() {
  ResetAds();
  ShowFailurePopup(ConnectFailType::NoInternet);
}

void AdsManager::OnVideoAdsFail(const RoutineHandle& overlayTimeOut) {
  ResetAds();
  // The timer would otherwise outlive its request: after a failure at 3 seconds and a new request
  // at 4, it would hide the new overlay at 10, only 6 seconds into it.
  overlayTimeOut.Stop();
  ShowFailurePopup(ConnectFailType::NoAds);
}

Routine AdsManager::IWaitingTimeoutVideoAds() {
  // Only the overlay goes; the request runs on and the muting stays.
  co_await Seconds(kOverlaySeconds);
  HideLoading();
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
  // With nothing saved, today stands in for the last day and the difference is 0. The subtraction
  // is done in 64 bits so that it cannot overflow an int.
  if (int64_t{today} - Preferences::GetInt(KeyDateTime, today) >= Configs().DateTimeAdsReset) {
    PlayerDataService::Instance()->ResetFreeDiamondDaily();
  }
  // Saved on each call, so later calls on the same day find a difference of 0 and, with a positive
  // setting, do not reset again.
  Preferences::SetInt(KeyDateTime, today);
  Preferences::SaveSoon();
}

// The limit itself counts as reached: with 5 a day, 4 gives false and 5 gives true.
bool AdsManager::isMaxFreeDiamondCount() { return player::Record().freeDiamondCount >= Configs().FreeDiamondDaily; }

void AdsManager::plusCountFreeDiamond() { PlayerDataService::Instance()->PlusFreeDiamond(); }

}  // namespace tessaly::ads
