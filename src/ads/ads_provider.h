// One ad network behind a fixed set of operations and events, so that `AdHelper` need not know which.
#pragma once

#include <string>

#include "platform/base/enum.h"
#include "platform/base/event.h"

namespace tessaly::telemetry {
class UserPropertiesTracker;
}

namespace tessaly::ads {

NAMED_ENUM(AdsBannerPosition, TOP = 1, BOTTOM);

struct AdsBannerSize {
  static AdsBannerSize Named(std::string description) { return {0, 0, std::move(description)}; }
  static const AdsBannerSize BANNER, LARGE, RECTANGLE, SMART;

  int Width = 0;
  int Height = 0;
  std::string Description = "CUSTOM";
};

inline const AdsBannerSize AdsBannerSize::BANNER = Named("BANNER");
inline const AdsBannerSize AdsBannerSize::LARGE = Named("LARGE");
inline const AdsBannerSize AdsBannerSize::RECTANGLE = Named("RECTANGLE");
inline const AdsBannerSize AdsBannerSize::SMART = Named("SMART");

struct AdPlacement {
  std::string PlacementName;
  std::string RewardName;
  int RewardAmount = 0;
};

/// Failures arrive as events, never as exceptions.
class AdsProvider : public Object {
 public:
  virtual std::string Name() const = 0;
  /// Ends in `OnInitialized`, whether it worked or not. The tracker, when given, learns the user id.
  virtual void Initialize(const std::string& appKey, Ref<telemetry::UserPropertiesTracker> userPropertiesTracker) = 0;
  virtual void OnApplicationPaused(bool isPaused) = 0;
  virtual void OnEnabled() = 0;

  /// Whether the provider serves the kind at all.
  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsRewardVideoReady() const = 0;
  virtual bool IsBannerReady() const = 0;
  /// Whether an ad could show now.
  virtual bool IsInterstitialLoaded() const = 0;
  virtual bool IsRewardVideoAvailable() const = 0;

  /// For later, unless a load runs already.
  virtual void PreloadInterstitial() = 0;
  /// Loads one first when it must.
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewardVideo() = 0;
  virtual void ShowBannerAdsPlacement(const AdsBannerSize& size, AdsBannerPosition position,
                                      std::string_view placementName) = 0;
  void ShowbannerAds(const AdsBannerSize& size, AdsBannerPosition position) {
    ShowBannerAdsPlacement(size, position, {});
  }
  virtual void HideBannerAds() = 0;
  virtual void DestroyBannerAds() = 0;

  Event<> OnInitialized;
  Event<> OnInterstitialRequest, OnInterstitialRequestFailed, OnInterstitialRequestSuccess;
  Event<> OnInterstitialOpened, OnInterstitialShowSuccess, OnInterstitialShowFailed;
  Event<> OnInterstitialClicked, OnInterstitialRewareded, OnInterstitialClosed;
  Event<bool> OnRewardedVideoAvailabilityChanged;
  Event<> OnRewardVideoOpened, OnRewardedVideoAdStarted, OnRewardedVideoAdEnded, OnRewardedVideoAdRewarded;
  Event<> OnRewardedVideoAdShowFailed, OnRewardedVideoAdClicked, OnRewardVideoClosed;
  Event<> OnBannerOpen, OnBannerWatched, OnBannerAdLoaded, OnBannerAdLoadFailed, OnBannerAdClicked;
  Event<> OnBannerAdLeftApplication, OnBannerAdScreenDismissed, OnBannerAdScreenPresented;
};

}  // namespace tessaly::ads
