/*
 * Starts the ad providers, routes their events and holds the callbacks of the pending requests.
 * Initialize subscribes to each provider and then starts it; once all have reported back, those
 * that are ready enter the interstitial and video lists. The show methods work from these lists,
 * so nothing can be shown before that point. Each kind of ad has one Outcome, which a new request
 * overwrites and which is emptied as it ends.
 */
#include "ads/ad_helper.h"

#include "ads/ads_iron_source.h"
#include "telemetry/gateway/gateway_events.h"

namespace tessaly::ads {

REGISTER_CLASS(AdHelper);

Ref<AdHelper> AdHelper::Instance() {
  if (!IsInstanceValid() && !Scene::FindComponent<AdHelper>()) {
    Log::Error("Adhelper instance is null, is this an error?");
    return {};
  }
  return core::SingletonMonoDontDestroy<AdHelper>::Instance();
}

void AdHelper::Initialize(const std::string& appKey, Ref<telemetry::UserPropertiesTracker> userPropertiesTracker) {
  if (!adsProviders.empty()) return;
  adsProviders.push_back(std::make_unique<AdsIronSource>());
  for (const auto& provider : adsProviders) {
    // Subscribing comes first, so that a provider which reports from within Initialize is still
    // heard.
    Listen(*provider);
    provider->Initialize(appKey, userPropertiesTracker);
  }
}

void AdHelper::Listen(AdsProvider& provider) {
  provider.OnInitialized.Add(this, &AdHelper::OnAdsProviderInitialized);
  ListenToInterstitials(provider);
  ListenToVideos(provider);
  provider.OnBannerWatched.Add(this, [this] { banner.Succeed(); });
  provider.OnBannerAdLoadFailed.Add(this, [this] { banner.Fail(); });
  provider.OnBannerAdClicked.Add([] {
    Log::Info("Ads - OnBannerAdClicked");
    if (auto* gateway = telemetry::Gateway()) gateway->LogBannerClick();
  });
}

void AdHelper::OnAdsProviderInitialized() {
  // Waits for the last provider: with two, the first report makes the count 1 and returns, and the
  // second fills the lists. Both lists keep the order of adsProviders, so front() is the ready
  // provider of highest priority.
  if (++nInitializedAdsProviders < adsProviders.size()) return;
  for (const auto& provider : adsProviders) {
    if (provider->IsInterstitialReady()) interstitialProviders.push_back(provider.get());
    if (provider->IsRewardVideoReady()) rewardVideoProviders.push_back(provider.get());
  }
  if (!interstitialProviders.empty()) interstitialProviders.front()->PreloadInterstitial();
}

void AdHelper::OnCreated() {
  if (IsInstanceValid() && Instance().Get() != this) Destroy();
}

void AdHelper::OnAppPause(bool paused) {
  for (const auto& provider : adsProviders) provider->OnApplicationPaused(paused);
}

AdsProvider* AdHelper::GetAdsProvider(std::string_view name) const {
  for (const auto& provider : adsProviders) {
    if (provider->Name() == name) return provider.get();
  }
  return nullptr;
}

// Answers by interstitial readiness: a provider that has started but has no interstitial ready
// gives false, as does an unknown name.
bool AdHelper::IsAdsProviderInitialized(std::string_view name) const {
  return GetAdsProvider(name) && GetAdsProvider(name)->IsInterstitialReady();
}

void AdHelper::ShowBannerAds(RewardType type, AdsBannerPosition position, Callback<> onWatched, Callback<> onFailed) {
  ShowBannerAdsPlacement(type, position, {}, std::move(onWatched), std::move(onFailed));
}

void AdHelper::ShowBannerAdsPlacement(RewardType /*type*/, AdsBannerPosition position, std::string_view placement,
                                      Callback<> onWatched, Callback<> onFailed) {
  if (rewardVideoProviders.empty()) return;
  // Stored before the provider is asked, so that an answer given during the call finds its
  // callbacks.
  banner = {std::move(onWatched), std::move(onFailed)};
  iRewardVideoProvider = 0;
  rewardVideoProviders.front()->ShowBannerAdsPlacement({350, 100}, position, placement);
}

void AdHelper::HideBannerAds() {
  if (!rewardVideoProviders.empty()) rewardVideoProviders.front()->HideBannerAds();
}

bool AdHelper::CanShowInterstitial() {
  // Called only for the error line that it writes when there is no helper; the answer does not
  // depend on it.
  Instance();
  return true;
}

void AdHelper::Outcome::Succeed() {
  // Emptied before anything runs. A callback may therefore start a new request without having it
  // wiped afterwards, and a second end of the same request finds nothing left to run.
  const Outcome ended = std::exchange(*this, {});
  ended.onWatched();
  ended.alsoOnWatched.Raise();
}

void AdHelper::Outcome::Fail() {
  // A plainly wrong result: kept, the success callback would still run when an ad that gave up opens late and closes.
  const Outcome ended = std::exchange(*this, {});
  ended.onFailed();
  ended.alsoOnFailed.Raise();
}

void AdHelper::JoinInterstitial(Callback<> onWatched, Callback<> onFailed) {
  interstitial.alsoOnWatched.Add(std::move(onWatched));
  interstitial.alsoOnFailed.Add(std::move(onFailed));
}

void AdHelper::JoinRewardVideo(Callback<> onWatched, Callback<> onFailed) {
  video.alsoOnWatched.Add(std::move(onWatched));
  video.alsoOnFailed.Add(std::move(onFailed));
}

// For an object that goes away while a request is pending. The request itself carries on, and the
// callbacks of other owners stay.
void AdHelper::LeaveRequests(const Object* owner) {
  for (Outcome* request : {&interstitial, &video}) {
    if (request->onWatched.IsOwnedBy(owner)) request->onWatched = {};
    if (request->onFailed.IsOwnedBy(owner)) request->onFailed = {};
    request->alsoOnWatched.RemoveAll(owner);
    request->alsoOnFailed.RemoveAll(owner);
  }
}

std::string AdHelper::ConvertTypeClick(ClickShowAdsType type) {
  if (type == ClickShowAdsType::IntertitialAds) return "Intertitial";
  return type == ClickShowAdsType::RewardVideoAds ? "RewardAds" : EnumName(type);
}

}  // namespace tessaly::ads
