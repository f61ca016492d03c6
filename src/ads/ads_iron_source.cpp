/*
 * Drives the platform's ad-mediation service and turns its notices into the provider's events.
 * Initialize comes first, since it stores the key and sets up interstitials and rewarded videos.
 * Notices then pass through Listen, which sorts them by unit, to OnNotice, which handles
 * interstitial loads and video availability itself and relays the rest by table. Two flags tie
 * interstitials together: one marks a load in progress, the other asks for its ad to be shown when
 * it arrives. A closed or failed interstitial starts the next load.
 */
#include "ads/ads_iron_source.h"

#include <algorithm>

#include "ads/ad_helper.h"
#include "platform/base/text.h"
#include "telemetry/services/hub_services.h"
#include "telemetry/user_properties_tracker.h"

namespace tessaly::ads {
namespace {

using Notice = AdMediation::Notice;

void Say(std::string_view text) { Log::Info("Ads - {} {}", AdsIronSource::NAME, text); }

/// The notices that are only logged and passed on.
struct Relay {
  Notice notice;
  const char* line;
  Event<> AdsProvider::*event;
};

// OnNotice relies on finding a row here for every notice it does not answer itself, so a new
// notice needs either a row or a branch there.
constexpr Relay kRelays[] = {
    {Notice::InterstitialShowFailed, "interstitial not shown", &AdsProvider::OnInterstitialShowFailed},
    {Notice::InterstitialShowSucceeded, "interstitial shown", &AdsProvider::OnInterstitialShowSuccess},
    {Notice::InterstitialClicked, "interstitial clicked", &AdsProvider::OnInterstitialClicked},
    {Notice::InterstitialClosed, "interstitial closed", &AdsProvider::OnInterstitialClosed},
    {Notice::InterstitialOpened, "interstitial opened", &AdsProvider::OnInterstitialOpened},
    {Notice::VideoOpened, "rewarded video opened", &AdsProvider::OnRewardVideoOpened},
    {Notice::VideoClosed, "rewarded video closed", &AdsProvider::OnRewardVideoClosed},
    {Notice::VideoRewarded, "rewarded video rewarded", &AdsProvider::OnRewardedVideoAdRewarded},
    {Notice::VideoShowFailed, "rewarded video failed", &AdsProvider::OnRewardedVideoAdShowFailed},
    {Notice::VideoClicked, "rewarded video clicked", &AdsProvider::OnRewardedVideoAdClicked},
    {Notice::BannerLoaded, "banner loaded", &AdsProvider::OnBannerAdLoaded},
    {Notice::BannerClicked, "banner click", &AdsProvider::OnBannerAdClicked},
    {Notice::BannerLeftApplication, "banner left", &AdsProvider::OnBannerAdLeftApplication},
    {Notice::BannerScreenDismissed, "banner dissmiss", &AdsProvider::OnBannerAdScreenDismissed},
    {Notice::BannerScreenPresented, "banner present", &AdsProvider::OnBannerAdScreenPresented},
};

/// The unit whose callbacks carry the notice.
AdMediation::Unit UnitOf(Notice notice) {
  // Rests on the order of the Notice values: interstitial notices up to InterstitialClosed, then
  // video notices up to VideoClosed, then banner notices. An interstitial notice declared after
  // VideoClosed would count as a banner's and miss the interstitial listener.
  if (notice <= Notice::InterstitialClosed) return AdMediation::Unit::Interstitial;
  return notice <= Notice::VideoClosed ? AdMediation::Unit::RewardedVideo : AdMediation::Unit::Banner;
}

/// Runs a call into the service, and raises `failed` in place of what it throws.
template <class Call>
void Attempt(const Event<>& failed, Call call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Warning("Ads - {}", error.what());
    failed.Raise();
  }
}

}  // namespace

void AdsIronSource::Initialize(const std::string& appKey, Ref<telemetry::UserPropertiesTracker> userPropertiesTracker) {
  APP_KEY = appKey;
  Log::Warning("Ads - {} is starting", NAME);
  // The empty event has no listeners, so a failure in here is only logged. One that comes before
  // the flag is set leaves both ready checks false, and OnInitialized is raised in either case.
  Attempt({}, [this, userPropertiesTracker] {
    const auto* passport = core::VelSDK::GetService<telemetry::IVelPassport>();
    if (!passport) throw Error("There is no identity service");
    Say("Advertiser Id : " + passport->VEL_DEVICE_ID);
    Say("validateIntegration");
    Sdk().ValidateIntegration();
    Say(fmt::format("version {}", AdMediation::kVersion));
    Say("Init");
    Sdk().SetUserId(passport->VEL_DEVICE_ID);
    InitInterstitialAds();
    InitRewardVideoAds();
    OnEnabled();
    initialized = true;
    if (userPropertiesTracker) userPropertiesTracker->SetProperty("uid", passport->VEL_DEVICE_ID);
  });
  OnInitialized.Raise();
}

void AdsIronSource::OnApplicationPaused(bool isPaused) {
  Attempt({}, [isPaused] { Sdk().SetPaused(isPaused); });
}

void AdsIronSource::InitInterstitialAds() {
  // std::exchange returns the old value, so only the first call goes on. A second pass would add a
  // second listener, and each interstitial notice would be handled twice.
  if (std::exchange(isInitInterstitialAds, true)) return;
  Log::Info("Ads - init intertitial ads");
  Sdk().Init(APP_KEY, AdMediation::Unit::Interstitial);
  Listen(AdMediation::Unit::Interstitial);
}

void AdsIronSource::InitRewardVideoAds() {
  if (std::exchange(isInitRewardVideoAds, true)) return;
  Log::Info("Ads - init reward video ads");
  Sdk().Init(APP_KEY, AdMediation::Unit::RewardedVideo);
  Listen(AdMediation::Unit::RewardedVideo);
}

void AdsIronSource::InitBannerAds() {
  if (std::exchange(isIniBannerAds, true)) return;
  Log::Info("Ads - init banner ads");
  Sdk().Init(APP_KEY, AdMediation::Unit::Banner);
  Listen(AdMediation::Unit::Banner);
}

void AdsIronSource::Listen(AdMediation::Unit unit) {
  Sdk().Noticed.Add(this, [this, unit](Notice notice, const AdMediation::NoticeInfo& info) {
    // Each unit has its own listener on the one event, so without this test a VideoClosed would be
    // handled by both the interstitial and the video listener.
    if (UnitOf(notice) == unit) OnNotice(notice, info);
  });
}

void AdsIronSource::PreloadInterstitial() {
  if (!requestingInterstitial) RequestInterstial(false);
}

void AdsIronSource::ShowInterstitial() {
  if (showingInterstitial || requestingInterstitial) {
    showingInterstitial = true;
    Log::Info("ShowInterstitial:: showingInterstitial: True  ::requestingInterstitial: {}",
              BoolText(requestingInterstitial));
  } else if (IsInterstitialLoaded()) {
    ShowReadyInterstitial();
  } else {
    RequestInterstial(true);
  }
}

void AdsIronSource::RequestInterstial(bool thenShow) {
  Say("RequestInterstial :thenShow: " + BoolText(thenShow));
  // The state is set before the load starts, so that a notice raised during the call already finds
  // it.
  requestingInterstitial = true;
  nInterstitialAttempts = 0;
  showingInterstitial = thenShow;
  Sdk().LoadInterstitial();
}

void AdsIronSource::ShowReadyInterstitial() {
  if (!AdHelper::CanShowInterstitial()) return OnInterstitialRequestFailed.Raise();
  showingInterstitial = false;
  Attempt(OnInterstitialRequestFailed, [] { Sdk().ShowInterstitial(); });
}

void AdsIronSource::ShowRewardVideo() {
  if (!IsRewardVideoAvailable()) return OnRewardedVideoAdShowFailed.Raise();
  Attempt(OnRewardedVideoAdShowFailed, [] { Sdk().ShowVideo(); });
}

void AdsIronSource::ShowBannerAdsPlacement(const AdsBannerSize& size, AdsBannerPosition position,
                                           std::string_view placementName) {
  Attempt(OnBannerAdLoadFailed, [&] {
    if (!AdHelper::Instance()->IsBannerReady()) return OnBannerAdLoadFailed.Raise();
    Log::Info("[AdsIronSource] show banner");
    // Only the numbers of the size go to the service: a named size such as SMART goes as 0 by 0,
    // and its Description stays here.
    Sdk().LoadBanner(Vec2(size.Width, size.Height), position == AdsBannerPosition::TOP, std::string(placementName));
  });
}

void AdsIronSource::OnNotice(Notice notice, const AdMediation::NoticeInfo& info) {
  if (notice == Notice::InterstitialLoaded) return OnInterstitialLoaded();
  if (notice == Notice::InterstitialLoadFailed) return OnInterstitialLoadFailed();
  if (notice == Notice::VideoAvailable || notice == Notice::VideoUnavailable) {
    Say(fmt::format("rewarded video ready = {}", notice == Notice::VideoAvailable));
    return OnRewardedVideoAvailabilityChanged.Raise(notice == Notice::VideoAvailable);
  }
  const Relay& relay = *std::ranges::find(kRelays, notice, &Relay::notice);
  if (notice == Notice::VideoRewarded) {
    Say(fmt::format("{}: amount = {} name = {}", relay.line, info.rewardAmount, info.rewardName));
  } else if (notice == Notice::VideoShowFailed) {
    Say(fmt::format("{}, code :  {}, description : {}", relay.line, info.errorCode, info.errorDescription));
  } else {
    Say(relay.line);
  }
  (this->*relay.event).Raise();
  // Loads the next interstitial without showing it, after the relayed event, so that listeners
  // hear of the close before the new load begins.
  if (notice == Notice::InterstitialShowFailed || notice == Notice::InterstitialClosed) RequestInterstial(false);
}

void AdsIronSource::OnInterstitialLoaded() {
  Say("interstitial ready :showingInterstitial: " + BoolText(showingInterstitial));
  // Cleared before the show, because a show that fails at once can start the next load, whose mark
  // must stay.
  requestingInterstitial = false;
  if (showingInterstitial) ShowReadyInterstitial();
  OnInterstitialRequestSuccess.Raise();
}

void AdsIronSource::OnInterstitialLoadFailed() {
  Say("interstitial not loaded");
  // With a maximum of 3, the first failure makes the count 1 and loads again, the second makes it
  // 2 and loads again, and the third makes it 3 and gives up. The load mark stays set between
  // tries, so PreloadInterstitial starts nothing beside them.
  if (++nInterstitialAttempts < MAX_INTERSTITIAL_ATTEMPTS) {
    Sdk().LoadInterstitial();
  } else {
    showingInterstitial = requestingInterstitial = false;
  }
  OnInterstitialRequestFailed.Raise();
}

}  // namespace tessaly::ads
