// The life of an interstitial request in `AdHelper`.
#include "ads/ad_helper.h"
#include "platform/web/web.h"
#include "telemetry/analytic_service.h"

namespace tessaly::ads {
namespace {

constexpr char kNoProvider[] = "Ads - There is no interstitial provider";

}  // namespace

// Passes its checks in order: nothing opening, internet and a provider present, an ad loaded. Past
// them the request stays pending until a provider event or the time-out ends it through the stored
// Outcome.
void AdHelper::ShowInterstitial(Callback<> success, Callback<> fail, Callback<> showLoading, ClickShowAdsType) {
  Log::Info("Ads - Trigger interstitial");
  // Answers the new caller directly, because the stored Outcome still belongs to the request that
  // is opening.
  if (IsOpeningIntertitial) return fail();
  interstitial = {std::move(success), std::move(fail)};
  // A failure answered at once is also cleared: left stored, the provider's next failed load would run it a second
  // time (a plainly wrong result).
  if (!Web::IsReachable() || interstitialProviders.empty()) {
    Log::Info("{}", Web::IsReachable() ? kNoProvider : "No internet to show ad");
    return interstitial.Fail();
  }
  AdsProvider& provider = *interstitialProviders.front();
  if (!provider.IsInterstitialLoaded()) {
    Report(ShowStep::NotReady);
    return interstitial.Fail();
  }

  Report(ShowStep::Ready);
  showLoading();
  // The flag and the time-out are in place before the provider is asked, so that an event raised
  // during the call can clear both through EndOpening.
  IsOpeningIntertitial = true;
  interstitialTimeOut = StartRoutine(TimeOutIntertitial());
  provider.ShowInterstitial();
}

// Waits 5 seconds and asks the provider again, four times in all (retry runs from 0 to 3), so a
// request without any answer fails after 20 seconds of game time.
Routine AdHelper::TimeOutIntertitial() {
  for (int retry = 0; retry <= NumberRetryIntertitial; ++retry) {
    co_await Seconds(kOpenSeconds);
    interstitialProviders.front()->ShowInterstitial();
  }
  EndOpening();
  interstitial.Fail();
}

// The flag makes ShowInterstitial refuse new requests, so every path that gives up on an opening
// has to come through here or later requests would be turned away.
void AdHelper::EndOpening() {
  IsOpeningIntertitial = false;
  interstitialTimeOut.Stop();
}

void AdHelper::Report(ShowStep step) const {
  // Only these steps check the provider position. With one provider, a single failed load moves
  // iInterstitalProvider to 1, and from then on each of these steps also logs the error event.
  if (step == ShowStep::Ready || step == ShowStep::Show || step == ShowStep::Click) {
    ReportProviderCheck(state::TrackingName::iFullError, iInterstitalProvider, interstitialProviders.size());
  }
  ReportInterstitial(step);
}

void AdHelper::ListenToInterstitials(AdsProvider& provider) {
  // Wraps a handler so that its event is logged by name first. The name and the handler are copied
  // into the subscription, since it outlives this method.
  const auto on = [this](Event<>& event, const char* name, auto handler) {
    event.Add(this, [name, handler] {
      Log::Info("Ads - {}", name);
      handler();
    });
  };
  provider.OnInterstitialRequestFailed.Add(this, &AdHelper::OnInterstitialRequestFailed);
  on(provider.OnInterstitialRequest, "OnInterstitialRequest", [] { ReportInterstitial(LoadStep::Request); });
  on(provider.OnInterstitialRequestSuccess, "OnInterstitialRequestSuccess", [this] {
    // With an ad loaded, the time-out no longer asks again or fails the request;
    // IsOpeningIntertitial stays set until a later event clears it.
    interstitialTimeOut.Stop();
    ReportInterstitial(LoadStep::Success);
  });
  on(provider.OnInterstitialOpened, "OnInstertitialOpened", [this] { Report(ShowStep::Show); });
  on(provider.OnInterstitialShowSuccess, "OnInterstitialShowSuccess", [this] { EndOpening(); });
  on(provider.OnInterstitialClicked, "OnInterstitialClicked", [this] { Report(ShowStep::Click); });
  on(provider.OnInterstitialRewareded, "OnInterstitialRewareded", [this] { IsOpeningIntertitial = false; });
  on(provider.OnInterstitialShowFailed, "OnInterstitialShowFailed", [this] {
    EndOpening();
    Report(ShowStep::Failed);
    interstitial.Fail();
  });
  on(provider.OnInterstitialClosed, "OnInterstitialClosed", [this] {
    interstitialTimeOut.Stop();
    Report(ShowStep::Finish);
    Guarded("the end of an interstitial", [this] { interstitial.Succeed(); });
    onIntertitialClosed.Raise();
  });
}

void AdHelper::OnInterstitialRequestFailed() {
  ReportInterstitial(LoadStep::Failed);
  EndOpening();
  // Kept armed: a failed load here does not disarm a rewarded video's time-out that is still waiting, since a video
  // that never opened would then stay pending for ever, the game muted and every later video refused (a plainly wrong
  // result).
  if (++iInterstitalProvider < interstitialProviders.size()) {
    Log::Info("Ads - Try to open interstitial from {}", interstitialProviders[iInterstitalProvider]->Name());
    interstitialProviders[iInterstitalProvider]->ShowInterstitial();
  } else {
    Log::Info("Ads - Opening interstitial completely failed");
  }
  interstitial.Fail();
}

// Goes straight to the provider, without callbacks, opening flag or time-out. The position returns
// to 0, so that the provider check passes again.
void AdHelper::TestInterstitial() {
  if (interstitialProviders.empty()) return Log::Info(kNoProvider);
  iInterstitalProvider = 0;
  interstitialProviders.front()->ShowInterstitial();
}

Routine AdHelper::TimeOutIntertitialAds(float timeDelay) {
  co_await Seconds(timeDelay);
  // Ends whichever request is stored by then, and leaves IsOpeningIntertitial as it is.
  interstitial.Fail();
}

// Asks the same provider that ShowInterstitial would use. A yes is no promise, as that method also
// needs the internet and no other opening.
bool AdHelper::InterstitialAds_HasCache() const {
  return !interstitialProviders.empty() && interstitialProviders.front()->IsInterstitialLoaded();
}

void AdHelper::EventFullAds_User_All_Show() {
  telemetry::AnalyticService::LogEvent(state::TrackingName::FullAds_Show_Ready_FromSource);
}

}  // namespace tessaly::ads
