// The ad mechanism: owns the providers, runs each request to exactly one outcome, and reports every step. Game code
// goes through `AdsManager`, which adds the pacing, the muting and the popups. Main thread only.
#pragma once

#include "ads/ad_reports.h"
#include "ads/ads_provider.h"
#include "core/base/singleton.h"

namespace tessaly::ads {

/// Why an interstitial is asked for; it changes nothing. The last stands in for a video that did not open.
NAMED_ENUM(ClickShowAdsType, IntertitialAds, RewardVideoAds, NoRewardCallIntertitial);
NAMED_ENUM(ConnectFailType, NoAds, NoInternet);

class AdHelper : public core::SingletonMonoDontDestroy<AdHelper> {
 public:
  static constexpr int NumberRetryIntertitial = 3;

  /// The live one, which a scene carries; none, with an error line, when there is none. It never makes one.
  static Ref<AdHelper> Instance();

  /// Starts the providers, once, and the first load of an interstitial. The tracker may be none.
  void Initialize(const std::string& appKey, Ref<telemetry::UserPropertiesTracker> userPropertiesTracker);

  /// `success` runs when the ad is closed; `showLoading` just before one is opened.
  void ShowInterstitial(Callback<> success, Callback<> fail, Callback<> showLoading = {},
                        ClickShowAdsType clickType = ClickShowAdsType::IntertitialAds);
  /// When no video can be tried at all, `onConnectFail` runs in place of `onFailed`. `checkSongname` changes nothing.
  void ShowRewardVideo(bool checkSongname, RewardType type, Callback<> onWatched, Callback<> onFailed,
                       Callback<ConnectFailType> onConnectFail = {}, Callback<> onShowLoading = {});
  bool IsRewardVideoAvailable() const;

  /// `type` is not read.
  void ShowBannerAds(RewardType type, AdsBannerPosition position, Callback<> onWatched = {}, Callback<> onFailed = {});
  void ShowBannerAdsPlacement(RewardType type, AdsBannerPosition position, std::string_view placement,
                              Callback<> onWatched = {}, Callback<> onFailed = {});
  void HideBannerAds();
  /// Does nothing: the banner stays with the provider.
  void DestroyBannerAds() {}
  /// Asked by the provider before it shows an interstitial or a banner; both always answer yes.
  static bool CanShowInterstitial();
  bool IsBannerReady() const { return true; }

  // For tools.
  void TestInterstitial();
  /// These add to the callbacks of the current request; the next request replaces them all.
  void JoinInterstitial(Callback<> onWatched, Callback<> onFailed);
  void JoinRewardVideo(Callback<> onWatched, Callback<> onFailed);
  /// Takes an object's callbacks from both requests.
  void LeaveRequests(const Object* owner);
  /// Fails the interstitial request that is open after `timeDelay` seconds.
  Routine TimeOutIntertitialAds(float timeDelay);
  /// Shows an interstitial in place of the requested video, or else tries the video again later.
  void CheckShowIntertitial();
  bool InterstitialAds_HasCache() const;
  AdsProvider* GetAdsProvider(std::string_view name) const;
  bool IsAdsProviderInitialized(std::string_view name) const;
  int RewardVideoProviderCount() const { return int(rewardVideoProviders.size()); }
  bool LoadingRewardVideo() const { return openingRewardVideo; }
  static std::string ConvertTypeReward(RewardType type) { return EnumName(type); }
  static std::string ConvertTypeClick(ClickShowAdsType type);
  static void EventFullAds_User_All_Show();
  bool IsInGamePlayScene() const { return false; }
  bool IsAbleToShowInterstitial() const { return true; }
  /// Nothing reads the mark.
  void SkipNextInterstitialTrigger() { skipNextInterstitialTrigger = true; }
  void onVideoEnd() {}

  /// After the request's own callback.
  Event<> onIntertitialClosed;
  Event<> onRewardVideoClosed;
  /// A video that is closed this many real seconds after its request counts as watched, reward or not.
  float TimeAdsLimit = 15;

 private:
  /// The two callbacks of a request, of which one runs, once.
  struct Outcome {
    void Succeed();
    void Fail();

    Callback<> onWatched;
    Callback<> onFailed;
    Event<> alsoOnWatched, alsoOnFailed;
  };

  /// A copy made once the instance is known removes itself, and leaves its node.
  void OnCreated() override;
  void OnAppPause(bool paused) override;

  void Listen(AdsProvider& provider);
  void OnAdsProviderInitialized();

  // ad_helper_interstitials.cpp
  void ListenToInterstitials(AdsProvider& provider);
  void Report(ShowStep step) const;
  Routine TimeOutIntertitial();
  void EndOpening();
  void OnInterstitialRequestFailed();

  // ad_helper_videos.cpp
  void ListenToVideos(AdsProvider& provider);
  void OpenVideo();
  /// Acts only while `countIndex` is still `indexTimeout`.
  Routine TimeOutVideoReward(int countIndex);
  void ReportVideoStep(ShowStep step) const;
  void ShowInterstitialInstead();
  /// Tries the video again after a while, unless one is opening by then.
  Routine TimeLoadingRewardAds();
  void OnRewardVideoWatched();
  void OnRewardVideoClosed();

  /// In order of priority.
  std::vector<std::unique_ptr<AdsProvider>> adsProviders;
  size_t nInitializedAdsProviders = 0;
  std::vector<AdsProvider*> interstitialProviders;
  std::vector<AdsProvider*> rewardVideoProviders;

  Outcome interstitial;
  /// Moves on at every failed load.
  size_t iInterstitalProvider = 0;
  bool IsOpeningIntertitial = false;
  RoutineHandle interstitialTimeOut;

  Outcome video;
  Callback<ConnectFailType> onNetworkConnectFailed;
  RewardType typeReward = RewardType::Ruby;
  bool openingRewardVideo = false;
  bool isFinishWatchingVideo = false;
  /// Real seconds at the request; 0 once a close has counted the video as watched by the time.
  double StartTime = 0;
  RoutineHandle videoTimeOut;
  RoutineHandle loadingRewardAds;
  /// The number of the latest time-out; an older one that still waits does nothing.
  int indexTimeout = 0;
  /// The banner sets it back to 0, and nothing moves it on.
  size_t iRewardVideoProvider = 0;

  Outcome banner;
  bool skipNextInterstitialTrigger = false;
};

/// Seconds of game time that a provider gets to open an ad.
constexpr float kOpenSeconds = 5;

}  // namespace tessaly::ads
