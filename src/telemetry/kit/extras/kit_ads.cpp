/*
 * Forwards ad calls to a single adapter, which Init must find first. Requests and banner calls act
 * at once or are dropped when there is no adapter. Interstitials and rewarded videos instead run
 * as routines through WaitAndShow, which checks readiness once a frame and ends by showing the ad
 * or calling that format's failure callback.
 */
#include "telemetry/kit/extras/kit_ads.h"

#include "platform/time/time.h"
#include "platform/web/web.h"
#include "telemetry/kit/kit_config.h"

namespace tessaly::telemetry {
namespace {

constexpr float kWaitSeconds = 5;

}  // namespace

// Holds what differs between the two waited formats. The failure callback is a pointer to member,
// so it is looked up when the wait fails and one assigned during the wait still counts.
struct Ads::Format {
  AdType type;
  const char* notReady;
  const char* waiting;
  void (IAds::*show)(std::string_view);
  Callback<const std::string&> Ads::*onFail;
};

// With no adapter or several, adsModule is left as it was instead of one being picked.
void Ads::Init() {
  const std::vector<AdapterInfo*> found = Adapter::FindAll<IAds>();
  if (found.empty()) return Logging::LogError("Ads module not found!");
  if (found.size() > 1) return Logging::LogError("Multiple Ads modules is not supported!");
  adsModule = found.front()->GetAdapterApi<IAds>();
}

bool Ads::HasModule() const {
  if (!adsModule) Logging::LogWarning("Ads module is not initialized");
  return bool(adsModule);
}

void Ads::RequestBanner(BannerPosition position) {
  if (HasModule()) adsModule->RequestBanner(position, {});
}

void Ads::RequestInterstitial() {
  if (HasModule()) adsModule->RequestInterstitial();
}

void Ads::RequestRewardedVideo() {
  if (HasModule()) adsModule->RequestRewardedVideo();
}

void Ads::ShowBanner() {
  if (adsModule) adsModule->ShowBanner();
}

void Ads::HideBanner() {
  // IsReady is also false without a module, so this check guards the dereference below.
  if (!IsReady(AdType::Banner)) return Logging::LogWarning("Banner is not ready");
  adsModule->HideBanner();
}

void Ads::ShowInterstitial() { RunRoutine(this, IWaitShowInterstitial()); }

void Ads::ShowRewardedVideo() { RunRoutine(this, IWaitShowRewardedVideo()); }

Routine Ads::IWaitShowInterstitial() {
  return WaitAndShow({AdType::Interstitial, "Interstitial is not ready", "Wait Show Interstitial",
                      &IAds::ShowInterstitial, &Ads::OnInterstitalFailCallback});
}

Routine Ads::IWaitShowRewardedVideo() {
  return WaitAndShow({AdType::Reward, "Reward is not ready", "Wait Show Rewarded Video", &IAds::ShowRewardedVideo,
                      &Ads::OnRewardedVideoFailCallback});
}

Routine Ads::WaitAndShow(Format format) {
  // Warns before the loop, so a wait logs these lines once and not every frame.
  if (!IsReady(format.type)) {
    Logging::LogWarning(format.notReady);
    Logging::LogWarning(format.waiting);
  }
  // Readiness is tested before the errors, so an ad that turns ready just past the limit is still
  // shown. A missing module or network ends the wait at once. With start = 10, the time 15.0 still
  // waits because 5 > 5 is false, and a frame at 15.1 gives "Timeout".
  for (const double start = Time::Real(); !IsReady(format.type);) {
    const char* error = !adsModule                            ? "Not found ads module"
                        : !Web::IsReachable()                 ? "NotReachable"
                        : Time::Real() - start > kWaitSeconds ? "Timeout"
                                                              : nullptr;
    if (error) co_return (this->*format.onFail).Take()(error);
    co_await NextFrame();
  }
  ((*adsModule).*format.show)({});
}

}  // namespace tessaly::telemetry
