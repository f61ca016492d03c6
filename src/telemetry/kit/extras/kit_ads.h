// The analytics kit's facade over an ads adapter. The game shows its own ads through ads/ and registers no such
// adapter.
#pragma once

#include "platform/host/engine.h"
#include "platform/time/routine.h"
#include "telemetry/kit/adapter.h"

namespace tessaly::telemetry {

enum class AdType : uint8_t { Interstitial, Reward, Banner };
enum class BannerPosition { TOP = 1, BOTTOM = 2 };

class IAds : public IAdapter {
 public:
  virtual bool IsAdReady(AdType type) const = 0;
  virtual void RequestInterstitial() = 0;
  virtual void ShowInterstitial(std::string_view placementName) = 0;
  virtual void RequestRewardedVideo() = 0;
  virtual void ShowRewardedVideo(std::string_view placementName) = 0;
  virtual void RequestBanner(BannerPosition position, std::string_view placementName) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  void ShowInterstitial() { ShowInterstitial({}); }
  void ShowRewardedVideo() { ShowRewardedVideo({}); }
  void RequestBanner(BannerPosition position) { RequestBanner(position, {}); }

  Event<> InterstitialShowSucceededCallback, InterstitialShowFailedCallback, InterstitialClickedCallback;
  Event<> RewardedVideoShowFailedCallback, RewardedVideoClosedCallback, RewardedCallback, RewardedVideoClickCallback;
  Event<> BannerAdsClickCallback, BannerShowCallback;
};

class Ads : public System {
 public:
  static Ads& Instance() { return Engine::Use<Ads>(); }

  /// Takes the one registered ads adapter.
  void Init();

  void RequestBanner(BannerPosition position);
  void RequestInterstitial();
  void RequestRewardedVideo();
  void ShowBanner();
  void HideBanner();
  /// An ad that is not ready gets five seconds to become so.
  void ShowInterstitial();
  void ShowRewardedVideo();

  /// Each is called once, with the reason, when a waited ad cannot be shown.
  Callback<const std::string&> OnInterstitalFailCallback;
  Callback<const std::string&> OnRewardedVideoFailCallback;

 private:
  struct Format;

  bool HasModule() const;
  bool IsReady(AdType type) const { return adsModule && adsModule->IsAdReady(type); }
  Routine IWaitShowInterstitial();
  Routine IWaitShowRewardedVideo();
  Routine WaitAndShow(Format format);

  Ref<IAds> adsModule;
};

}  // namespace tessaly::telemetry
