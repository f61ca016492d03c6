// The life of a rewarded-video request in `AdHelper`.
#include <algorithm>

#include "ads/ad_helper.h"
#include "platform/base/text.h"
#include "platform/web/web.h"
#include "state/constants/tracking.h"

namespace tessaly::ads {

// False for an empty list, so ShowRewardVideo's one check on it also guarantees the front() that
// OpenVideo uses.
bool AdHelper::IsRewardVideoAvailable() const {
  return std::ranges::any_of(rewardVideoProviders, &AdsProvider::IsRewardVideoAvailable);
}

void AdHelper::ShowRewardVideo(bool /*checkSongname*/, RewardType type, Callback<> onWatched, Callback<> onFailed,
                               Callback<ConnectFailType> onConnectFail, Callback<> onShowLoading) {
  // Only the new caller is told. The callbacks, reward type and time-out of the video that is
  // opening stay untouched.
  if (openingRewardVideo) {
    Log::Info("Ads - Rewarded video is already being loaded");
    return onFailed();
  }
  video = {std::move(onWatched), std::move(onFailed)};
  onNetworkConnectFailed = std::move(onConnectFail);
  isFinishWatchingVideo = false;
  typeReward = type;
  if (!Web::IsReachable()) return onNetworkConnectFailed(ConnectFailType::NoInternet);
  if (!IsRewardVideoAvailable()) {
    if (rewardVideoProviders.empty()) {
      Log::Info("Ads - There is no rewarded video provider");
    } else {
      ReportVideo(ShowStep::NotReady, type);
    }
    return onNetworkConnectFailed(ConnectFailType::NoAds);
  }

  ReportVideo(ShowStep::Ready, type);
  onShowLoading();
  // Set before the provider is asked. If the provider fails during OpenVideo, its handler clears
  // the flag, and the time-out started below then ends without acting.
  openingRewardVideo = true;
  OpenVideo();
  videoTimeOut.Stop();
  // Each request gets the next number: after requests 1 and 2, a time-out that still carries 1
  // finds indexTimeout at 2 and leaves the newer video alone.
  videoTimeOut = StartRoutine(TimeOutVideoReward(++indexTimeout));
  StartTime = Time::Real();
}

void AdHelper::OpenVideo() {
  Log::Info("Ads - Opening rewarded video from {}", rewardVideoProviders.front()->Name());
  rewardVideoProviders.front()->ShowRewardVideo();
}

Routine AdHelper::TimeOutVideoReward(int countIndex) {
  indexTimeout = countIndex;
  co_await Seconds(kOpenSeconds);
  // A later request has taken this time-out's turn.
  if (indexTimeout != countIndex || !std::exchange(openingRewardVideo, false)) co_return;
  Log::Info("Ads - Loading rewarded video time out True isOpen True callback {}",
            video.onFailed ? TypeName(typeid(video.onFailed)) : "");
  ReportInterstitial(LoadStep::Failed);
  // Without a failure callback, because none was given or LeaveRequests took it, no interstitial
  // is shown in the video's place.
  if (video.onFailed) ShowInterstitialInstead();
}

// The interstitial's end counts as the video's: closing it runs onWatched, and failing to show it
// runs onFailed.
void AdHelper::ShowInterstitialInstead() {
  // The callbacks move, so that a video that opens after all cannot reward a second time (a plainly wrong result).
  const Outcome outcome = std::exchange(video, {});
  ShowInterstitial(outcome.onWatched, outcome.onFailed, {}, ClickShowAdsType::NoRewardCallIntertitial);
}

void AdHelper::CheckShowIntertitial() {
  // Readiness only picks this path. ShowInterstitial still makes its own checks, and fails the
  // request if the ad is not loaded.
  if (std::ranges::any_of(interstitialProviders, &AdsProvider::IsInterstitialReady)) return ShowInterstitialInstead();
  // Drops an earlier wait, so that at most one delayed try is pending.
  loadingRewardAds.Stop();
  loadingRewardAds = StartRoutine(TimeLoadingRewardAds());
}

Routine AdHelper::TimeLoadingRewardAds() {
  co_await Seconds(kOpenSeconds);
  Log::Info("Ads - Loading rewarded video time out 5 ");
  // Opens the video for the callbacks already stored, with no new number or time-out. The flag is
  // set only when the provider reports the video as opened.
  if (!openingRewardVideo && !rewardVideoProviders.empty()) OpenVideo();
}

void AdHelper::ReportVideoStep(ShowStep step) const {
  if (step == ShowStep::Show || step == ShowStep::Click) {
    ReportProviderCheck(state::TrackingName::iVideoError, iRewardVideoProvider, rewardVideoProviders.size());
  }
  ReportVideo(step, typeReward);
}

void AdHelper::ListenToVideos(AdsProvider& provider) {
  provider.OnRewardVideoClosed.Add(this, &AdHelper::OnRewardVideoClosed);
  provider.OnRewardedVideoAdRewarded.Add(this, &AdHelper::OnRewardVideoWatched);
  provider.OnRewardVideoOpened.Add(this, [this] {
    Log::Info("Ads - OnRewardVideoOpened");
    // Needed for a video that opens after its time-out, or through TimeLoadingRewardAds, when the
    // flag is clear: OnRewardVideoWatched ignores a reward without it.
    openingRewardVideo = true;
    videoTimeOut.Stop();
    ReportVideoStep(ShowStep::Show);
  });
  provider.OnRewardedVideoAvailabilityChanged.Add(this, [this](bool available) {
    // Logs only when the position lies outside the list: nothing for position 0 of one provider,
    // but an error event when there is no video provider.
    if (!available)
      ReportProviderCheck(state::TrackingName::iVideoError, iRewardVideoProvider, rewardVideoProviders.size());
    Log::Info("Ads - OnRewardedVideoAvailabilityChanged + isAvaliable = {}", BoolText(available));
  });
  provider.OnRewardedVideoAdStarted.Add([] { Log::Info("Ads - OnRewardedVideoAdStarted"); });
  provider.OnRewardedVideoAdEnded.Add(this, [this] {
    Log::Info("Ads - OnRewardedVideoAdEnded");
    videoTimeOut.Stop();
  });
  provider.OnRewardedVideoAdClicked.Add(this, [this] {
    Log::Info("Ads - OnRewardVideoClicked");
    ReportVideoStep(ShowStep::Click);
  });
  provider.OnRewardedVideoAdShowFailed.Add(this, [this, name = provider.Name()] {
    videoTimeOut.Stop();
    ReportVideo(ShowStep::Failed, typeReward);
    Log::Info("Ads - Cannot open rewarded video from {}", name);
    // Fails the request only while the flag is set; after the time-out has cleared it, the
    // callbacks may already have passed to an interstitial.
    if (std::exchange(openingRewardVideo, false)) video.Fail();
  });
}

void AdHelper::OnRewardVideoWatched() {
  Log::Error("Ads - Video - Watched");
  videoTimeOut.Stop();
  if (iRewardVideoProvider < rewardVideoProviders.size())
    Log::Info("Ads - on reward video watched {}", rewardVideoProviders[iRewardVideoProvider]->Name());
  // Clearing the flag here makes a repeated reward event count and report once. The success
  // callback does not run yet; it waits for OnRewardVideoClosed.
  if (!std::exchange(openingRewardVideo, false)) return;
  isFinishWatchingVideo = true;
  ReportVideo(ShowStep::Finish, typeReward);
}

void AdHelper::OnRewardVideoClosed() {
  Log::Info("Ads - OnRewardVideoClosed");
  videoTimeOut.Stop();
  // With the limit at 15, a video closed 20 seconds after its request counts as watched even
  // without a reward event, while one closed after 8 seconds fails. This must come before the flag
  // is cleared below, because OnRewardVideoWatched acts only while it is set.
  if (!isFinishWatchingVideo && Time::Real() - StartTime >= TimeAdsLimit) {
    OnRewardVideoWatched();
    StartTime = 0;
  }
  openingRewardVideo = false;
  Guarded("the end of a video", [this] { isFinishWatchingVideo ? video.Succeed() : video.Fail(); });
  onRewardVideoClosed.Raise();
}

}  // namespace tessaly::ads
