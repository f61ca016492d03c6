#include "platform/services/ad_mediation.h"

#include "platform/canvas/controls/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "platform/data/settings.h"
#include "platform/host/background.h"
#include "platform/host/screen.h"
#include "platform/scene/templates.h"
#include "platform/web/web.h"

namespace tessaly {
namespace {

constexpr float kVideoSeconds = 5;
// The error codes of a show that fails, and the one reward that every video gives.
constexpr int kNothingLoaded = 509;
constexpr int kAlreadyShowing = 510;
constexpr int kFailedToShow = 520;
constexpr int kRewardAmount = 1;
constexpr char kRewardName[] = "Reward";
constexpr float kBannerScreenWidth = 360;
constexpr const char* kAdTemplates[] = {"Ads/Interstitial", "Ads/Video", "Ads/Banner"};

}  // namespace

AdMediation::AdMediation() : behaviour(Settings::Get<AdBehaviour>("ads.behaviour")) {}

void AdMediation::Init(std::string_view appKey, Unit unit) {
  if (appKey.empty()) throw Error("The ad service needs an app key");
  initializedUnits |= 1u << int(unit);
  if (unit == Unit::RewardedVideo) LoadVideo();
}

bool AdMediation::ValidateIntegration() const {
  bool complete = true;
  for (const char* name : kAdTemplates) {
    if (Templates::Find(name)) continue;
    Log::Warning("Ad mediation: the template {} is missing", name);
    complete = false;
  }
  if (complete) Log::Info("Ad mediation: the integration is complete");
  return complete;
}

void AdMediation::Notify(Unit unit, Notice notice, NoticeInfo info) {
  if (initializedUnits & 1u << int(unit)) {
    Background::Post({this, [this, notice, info = std::move(info)] { Noticed.Raise(notice, info); }});
  }
}

bool AdMediation::HasAds() const { return behaviour != AdBehaviour::NoAds && Web::IsReachable(); }

void AdMediation::LoadInterstitial() {
  interstitialLoaded = HasAds();
  Notify(Unit::Interstitial, interstitialLoaded ? Notice::InterstitialLoaded : Notice::InterstitialLoadFailed);
}

void AdMediation::LoadVideo() {
  videoAvailable = behaviour != AdBehaviour::NoAds;
  Notify(Unit::RewardedVideo, videoAvailable ? Notice::VideoAvailable : Notice::VideoUnavailable);
}

bool AdMediation::CanOpen(Unit unit, bool& loaded, Notice failure) {
  if (behaviour == AdBehaviour::Silent) return false;
  const bool wasLoaded = std::exchange(loaded, false);
  NoticeInfo why;
  if (!wasLoaded) {
    why = {.errorCode = kNothingLoaded, .errorDescription = "No ad is loaded"};
  } else if (fullScreen) {
    why = {.errorCode = kAlreadyShowing, .errorDescription = "Another ad is on the screen"};
  } else if (behaviour == AdBehaviour::FailsToShow) {
    why = {.errorCode = kFailedToShow, .errorDescription = "The ad could not be shown"};
  } else {
    return true;
  }
  Notify(unit, failure, std::move(why));
  return false;
}

void AdMediation::ShowInterstitial() {
  if (CanOpen(Unit::Interstitial, interstitialLoaded, Notice::InterstitialShowFailed))
    RunRoutine(this, RunInterstitial());
}

void AdMediation::ShowVideo() {
  if (CanOpen(Unit::RewardedVideo, videoAvailable, Notice::VideoShowFailed)) {
    RunRoutine(this, RunVideo());
  } else if (!videoAvailable) {
    LoadVideo();
  }
}

Routine AdMediation::RunInterstitial() {
  Open("Ads/Interstitial", Unit::Interstitial, Notice::InterstitialClicked);
  Notify(Unit::Interstitial, Notice::InterstitialOpened);
  Notify(Unit::Interstitial, Notice::InterstitialShowSucceeded);
  co_await Until([this] { return closeWanted; });
  Close();
  Notify(Unit::Interstitial, Notice::InterstitialClosed);
}

Routine AdMediation::RunVideo() {
  Open("Ads/Video", Unit::RewardedVideo, Notice::VideoClicked);
  Notify(Unit::RewardedVideo, Notice::VideoOpened);
  const Ref<Image> bar = fullScreen->Find("Progress/Fill")->Get<Image>();
  const Ref<Label> countdown = fullScreen->Find("Countdown")->Get<Label>();
  float played = 0;
  while (played < kVideoSeconds && !closeWanted) {
    bar->fillAmount = played / kVideoSeconds;
    countdown->SetText(std::to_string(CeilToInt(kVideoSeconds - played)));
    co_await NextFrame();
    if (!paused) played += std::min(Time::UnscaledDelta(), Time::kMaxDelta);
  }
  if (played >= kVideoSeconds) {
    Notify(Unit::RewardedVideo, Notice::VideoRewarded, {.rewardAmount = kRewardAmount, .rewardName = kRewardName});
    fullScreen->Find("Playing")->SetActive(false);
    fullScreen->Find("Earned")->SetActive(true);
    co_await Until([this] { return closeWanted; });
  }
  Close();
  Notify(Unit::RewardedVideo, Notice::VideoClosed);
  LoadVideo();
}

void AdMediation::Open(std::string_view templateName, Unit unit, Notice click) {
  fullScreen = Templates::Instantiate(templateName);
  fullScreen->KeepAcrossScenes();
  closeWanted = behaviour == AdBehaviour::Cancels;
  for (const Ref<Button>& button : fullScreen->GetAllInChildren<Button>(Search::All)) {
    const bool isPicture = button->GetNode().Name() == "Picture";
    button->onClick.Add(this, [=, this] { isPicture ? Notify(unit, click) : void(closeWanted = true); });
  }
  timeScaleBefore = Time::Scale();
  Time::SetScale(0);
}

void AdMediation::Close() {
  fullScreen->Destroy();
  Time::SetScale(timeScaleBefore);
}

void AdMediation::LoadBanner(Vec2 size, bool atTop, std::string placement) {
  if (!HasAds()) throw Error("There is no banner to show");
  DestroyBanner();
  bannerPlacement = std::move(placement);
  banner = Templates::Instantiate("Ads/Banner");
  banner->KeepAcrossScenes();
  const Ref<Node> picture = banner->Find("Picture");
  picture->place.anchorMin = picture->place.anchorMax = picture->place.pivot = {0.5f, atTop ? 1 : 0};
  picture->place.sizeDelta = size * (Screen::kDesignSize.x / kBannerScreenWidth);
  picture->Get<Button>()->onClick.Add(this, [this] { Notify(Unit::Banner, Notice::BannerClicked); });
  Notify(Unit::Banner, Notice::BannerLoaded);
}

void AdMediation::HideBanner() {
  if (banner) banner->SetActive(false);
}

void AdMediation::DestroyBanner() {
  if (banner) banner->Destroy();
}

}  // namespace tessaly
