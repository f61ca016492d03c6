// The provider over the platform's ad-mediation service.
#pragma once

#include "ads/ads_provider.h"
#include "platform/base/error.h"
#include "platform/services/ad_mediation.h"

namespace tessaly::ads {

class AdsIronSource : public AdsProvider {
 public:
  static constexpr char NAME[] = "IronSource";
  static constexpr int MAX_INTERSTITIAL_ATTEMPTS = 3;

  std::string Name() const override { return NAME; }
  void Initialize(const std::string& appKey, Ref<telemetry::UserPropertiesTracker> userPropertiesTracker) override;
  void OnApplicationPaused(bool isPaused) override;
  void OnEnabled() override {}

  bool IsInterstitialReady() const override { return initialized; }
  bool IsRewardVideoReady() const override { return initialized; }
  /// Fails on purpose, and nothing asks it: the provider asks `AdHelper::IsBannerReady` instead.
  bool IsBannerReady() const override { throw Error("AdsIronSource::IsBannerReady is not implemented"); }
  bool IsInterstitialLoaded() const override { return Sdk().IsInterstitialLoaded(); }
  bool IsRewardVideoAvailable() const override { return Sdk().IsVideoAvailable(); }

  void PreloadInterstitial() override;
  void ShowInterstitial() override;
  void ShowRewardVideo() override;
  void ShowBannerAdsPlacement(const AdsBannerSize& size, AdsBannerPosition position,
                              std::string_view placementName) override;
  void HideBannerAds() override { Sdk().HideBanner(); }
  void DestroyBannerAds() override { Sdk().DestroyBanner(); }

  /// Each initialises the service for its unit and takes the unit's notices, once per run.
  void InitInterstitialAds();
  void InitRewardVideoAds();
  /// Banners show without this, but give no events.
  void InitBannerAds();

 private:
  static AdMediation& Sdk() { return AdMediation::Instance(); }

  void RequestInterstial(bool thenShow);
  void ShowReadyInterstitial();
  void Listen(AdMediation::Unit unit);
  void OnNotice(AdMediation::Notice notice, const AdMediation::NoticeInfo& info);
  void OnInterstitialLoaded();
  void OnInterstitialLoadFailed();

  /// Never logged.
  std::string APP_KEY;
  bool initialized = false;
  int nInterstitialAttempts = 0;
  bool requestingInterstitial = false;
  /// The running load shows its ad when it ends.
  bool showingInterstitial = false;
  bool isInitInterstitialAds = false;
  bool isInitRewardVideoAds = false;
  bool isIniBannerAds = false;
};

}  // namespace tessaly::ads
