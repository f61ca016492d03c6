// The game's policy on ads: when an interstitial may follow a song, how many free-diamond videos a day has, and the
// muting, the overlay and the popups round each ad. Main thread only.
#pragma once

#include "ads/ad_helper.h"

namespace tessaly::ads {

class AdsManager : public core::SingletonMono<AdsManager> {
 public:
  void Init();

  bool isFinishCooldownShowAds() const { return CooldownIntervalAds > TimeIntervalAds; }
  void resetCooldownAds() { CooldownIntervalAds = 0; }
  void isPlusAdsTime(float timePlus, bool isResetCooldown);

  /// Exactly one of the two callbacks runs.
  void ShowFullAds(Callback<> success, Callback<> fail, ClickShowAdsType clickType = ClickShowAdsType::IntertitialAds);
  /// Exactly one of the first two callbacks runs. When there is no network or no video, the matching later one follows
  /// `onFailed`, or a popup if it is not given.
  /// `checkSongName` changes nothing.
  void ShowRewardVideoAds(bool checkSongName, RewardType type, Callback<> onWatched, Callback<> onFailed = {},
                          Callback<> onFailNetwork = {}, Callback<> onVideoAdsFail = {});
  static void HideLoading();

  /// Gives the free diamonds back when a new day has begun.
  static void ResetTime();
  static bool isMaxFreeDiamondCount();
  static void plusCountFreeDiamond();

  /// Seconds of game time since the last interstitial was tried, and how many must pass.
  float CooldownIntervalAds = 0;
  float TimeIntervalAds = 30;

 private:
  void OnFrame() override { CooldownIntervalAds += Time::Delta(); }

  /// Once: every close of an ad gives the sound back.
  void RegisterCloseEvent();
  void OnIntertitialClosed() { ResetAds(true); }
  void OnRewardVideoClosed() { ResetAds(true); }
  /// `forceInterupt`: an ad has closed, which interrupted the backing track's player when there is one.
  static void ResetAds(bool forceInterupt = false);
  /// Mutes the game, and shows the loading indicator when asked.
  static void OnShowLoadingAction(bool showLoading);
  static void OnFailNetwork();
  /// `overlayTimeOut` is the request's own.
  static void OnVideoAdsFail(const RoutineHandle& overlayTimeOut);
  /// Hides the loading indicator of a video request at the latest this long after it.
  Routine IWaitingTimeoutVideoAds();

  bool _isInitEvent = false;
};

}  // namespace tessaly::ads
