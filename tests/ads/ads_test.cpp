/*
 * Follows ads from request to outcome: cooldown, sound, retries, time-outs, rewards and reported
 * events. A test sets how the simulated mediation behaves, asks for an ad and advances the clock,
 * while the callbacks write into one list. Comparing that list as a whole is the central check,
 * since it reveals a second payment or failure as well as an absent one. The fixtures differ in
 * what is running: the full service, the bare interface without the ad mechanism, or the mechanism
 * without an identity service.
 */
#include <algorithm>

#include "ads/ads_iron_source.h"
#include "ads/ads_manager.h"
#include "platform/services/ad_mediation.h"
#include "platform/web/web.h"
#include "player/player_data_service.h"
#include "songs/backing/audio_native_player.h"
#include "songs/sound/audio_effect_manager.h"
#include "support/analytics_files.h"
#include "support/sound.h"
#include "telemetry/kit/service_adapters.h"
#include "telemetry/kit/vel_gdk.h"
#include "telemetry/services/hub_services.h"
#include "telemetry/user_properties_tracker.h"
#include "ui/ui_fixture.h"

namespace tessaly::ads {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Brings up the full ad service and collects the outcomes. VelSDK is started before AdHelper is
// initialized, because the ad provider can't start without the identity service, and the steps
// give each stage its frames.
class AdsTest : public test::UiTest {
 protected:
  AdsTest() {
    Templates::Instantiate("Services/Songs");
    Templates::Instantiate("Services/Ads");
    core::VelSDK::AutoStart();
    host.Step(3);
    player::PlayerDataService::Instance()->Init();
    AdsManager::Instance()->Init();
    AdHelper::Instance()->Initialize("7e55a1ad", {});
    host.Step(3);
  }

  // The callback keeps the pointer and not a copy of the text, so the argument has to be a literal
  // or live as long as the callback.
  Callback<> Note(const char* outcome) {
    return Unowned([this, outcome] { outcomes.push_back(outcome); });
  }
  void AskForInterstitial() { AdsManager::Instance()->ShowFullAds(Note("closed"), Note("failed")); }
  void AskForVideo() {
    AdsManager::Instance()->ShowRewardVideoAds(false, RewardType::Ruby, Note("paid"), Note("failed"));
  }

  // Plays a click of its own before it listens, so that silence means a muted game and not one
  // that has nothing to play.
  bool HearsTheGame() {
    songs::AudioEffectManager::Instance()->PlayClickBtn();
    return test::Listen(host, 0.2f).Peak() > 0.001f;
  }

  std::vector<std::string> outcomes;
  // Member initializers run before the constructor's body, so the mediation is reached before the
  // services are created.
  AdMediation& sdk = AdMediation::Instance();
};

TEST_F(AdsTest, AnInterstitialFollowsTheCooldownInSilenceAndEndsOnce) {
  // Brackets the cooldown: it is still running after 29 seconds and over after 31, with the few
  // frames of the set-up on top.
  host.Advance(29);
  EXPECT_FALSE(AdsManager::Instance()->isFinishCooldownShowAds());
  host.Advance(2);
  EXPECT_TRUE(AdsManager::Instance()->isFinishCooldownShowAds());

  AskForInterstitial();
  EXPECT_FALSE(HearsTheGame());
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  ui.Tap("Picture");
  sdk.behaviour = AdBehaviour::NoAds;  // So the reload after the close fails.
  ui.Tap("Back to the music");
  // Long enough for the reload to use up its tries, which show as the three fullads_request_failed
  // at the end of the list.
  host.Advance(25);
  EXPECT_THAT(outcomes, ElementsAre("closed"));
  EXPECT_TRUE(HearsTheGame());
  EXPECT_THAT(test::EventNames(), ElementsAre("fullads_request_success", "fullads_show_ready", "fullads_show",
                                              "fullads_click", "fullads_finish", "fullads_request_failed",
                                              "fullads_request_failed", "fullads_request_failed"));

  // The reloads have given up, and a request that finds nothing loaded starts no load of its own.
  sdk.behaviour = AdBehaviour::Normal;
  for (int ask = 0; ask < 2; ++ask) {
    AskForInterstitial();
    host.Advance(6);
  }
  EXPECT_THAT(outcomes, ElementsAre("closed", "failed", "failed"));
  // The first eight events were checked above, so the comparison starts at index 8 and covers what
  // the two further requests have added.
  const std::vector<std::string> names = test::EventNames();
  EXPECT_THAT(std::vector(names.begin() + 8, names.end()),
              ElementsAre("fullads_show_notready", "fullads_show_notready"));
}

TEST_F(AdsTest, TheBackingTrackIsHeardAgainAfterAnAdThatInterruptedIt) {
  const test::TempFolder folder;
  songs::AudioNativePlayer& native = *songs::AudioNativePlayer::Instance();
  native.InitSdk();
  // The song is a plain 440 Hz tone, so that the check after the ad can look for that frequency
  // and not take some other sound for the track.
  native.LoadMusicPlayer(folder.Write("song.mp3", test::WavFile(test::Sine(440, 30))), 1);
  host.Step();
  native.PlayMusic(0);
  // Cuts the output as an ad that takes over the audio would. The silence is checked first, or the
  // return of the tone would prove nothing.
  native.StopAudioOutput();
  host.Step();
  EXPECT_TRUE(test::Listen(host, 0.2f).IsSilent());

  AskForInterstitial();
  ui.Tap("Back to the music");
  host.Step();
  EXPECT_GT(test::Listen(host, 0.5f).Level(440), 0.1f);
  EXPECT_THAT(outcomes, ElementsAre("closed"));
}

TEST_F(AdsTest, AnInterstitialThatGivesUpEndsThereThoughItsLastTryOpens) {
  sdk.behaviour = AdBehaviour::Silent;
  AskForInterstitial();
  host.Advance(19);
  // Ads become available after 19 seconds, so a try in the next two can open one. By the time it
  // is seen open, the request has been reported as failed, and closing the ad must not add
  // "closed".
  sdk.behaviour = AdBehaviour::Normal;
  host.Advance(2);
  ASSERT_TRUE(ui.Sees("Back to the music"));
  EXPECT_THAT(outcomes, ElementsAre("failed"));
  ui.Tap("Back to the music");
  host.Step(3);
  // The game end would otherwise go to the result screen a second time, and count the run again.
  EXPECT_THAT(outcomes, ElementsAre("failed"));
}

TEST_F(AdsTest, AVideoPaysOnceWhenWatchedAndNothingWhenClosedEarly) {
  AskForVideo();
  host.Advance(2);
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  // Closed after about two seconds, too early for the reward, which ends the first request as
  // failed.
  ui.Tap("CloseAd");
  host.Step(3);
  AskForVideo();
  host.Advance(20);
  ui.Tap("Collect reward");
  // Waits on after the reward, so that a time-out left running would have the chance to add
  // another outcome.
  host.Advance(12);
  EXPECT_THAT(outcomes, ElementsAre("failed", "paid"));
  EXPECT_THAT(test::EventParameters("videoads_finish"), testing::HasSubstr(R"("ep_reward":"Ruby")"));
  EXPECT_EQ(log.TakeErrors("Ads - Video - Watched"), 1);
  EXPECT_TRUE(log.Saw("Ads - IronSource rewarded video rewarded: amount = 1 name = Reward"));
}

TEST_F(AdsTest, AVideoClosedOnceItsTimeIsUpCountsAsWatched) {
  // Moves the start of the run far back for the second half. With the 16 seconds below, the run is
  // more than 116 seconds old, well beyond the limit of 50 set there.
  host.Advance(100);
  AskForVideo();
  host.Step(3);
  sdk.SetPaused(true);  // The video stands still, and the real time goes on.
  host.Advance(16);
  ui.Tap("CloseAd");
  host.Step(3);
  EXPECT_THAT(outcomes, ElementsAre("paid"));
  EXPECT_EQ(std::ranges::count(test::EventNames(), "videoads_finish"), 1);

  // The close has used up the time of its request. A request that goes no further than the network check leaves no
  // time of its own, so a video that then opens all the same counts from the start of the run.
  AdHelper::Instance()->TimeAdsLimit = 50;
  // Offline just for the request, which gives the "failed" in the middle of the final list. The
  // video is then opened on the mediation directly.
  Web::SetOffline(true);
  AskForVideo();
  Web::SetOffline(false);
  sdk.SetPaused(false);
  sdk.ShowVideo();
  host.Step(3);
  ui.Tap("CloseAd");
  host.Step(3);
  EXPECT_THAT(outcomes, ElementsAre("paid", "failed", "paid"));
  log.TakeErrors("Ads - Video - Watched");
}

TEST_F(AdsTest, AfterAnyFailureTheSoundIsBackAndNoOverlayStays) {
  for (const AdBehaviour behaviour : {AdBehaviour::FailsToShow, AdBehaviour::Silent, AdBehaviour::Cancels}) {
    sdk.behaviour = behaviour;
    AskForVideo();
    // The behaviours may take different times to fail, so the wait ends with the first outcome and
    // allows up to 26 seconds.
    ASSERT_TRUE(host.StepUntil([&] { return !outcomes.empty(); }, 26)) << EnumName(behaviour);
    EXPECT_FALSE(ui::UIHost::Loading()->isLoading);
    EXPECT_TRUE(HearsTheGame());
    // Gives a late second failure the time to show. The exchange below then empties the list for
    // the next behaviour.
    host.Advance(30);
    EXPECT_THAT(std::exchange(outcomes, {}), ElementsAre("failed")) << EnumName(behaviour);
  }
  EXPECT_TRUE(log.Saw("Ads - IronSource rewarded video failed, code :  520, description : The ad could not be shown"));
  Web::SetOffline(true);
  AskForVideo();
  Settle();
  EXPECT_TRUE(ui.Sees("Check your connection and try again."));
  EXPECT_THAT(outcomes, ElementsAre("failed"));
}

TEST_F(AdsTest, AVideoThatOpensAfterItsInterstitialDoesNotPayAgain) {
  sdk.behaviour = AdBehaviour::Silent;
  AskForVideo();
  sdk.behaviour = AdBehaviour::Normal;
  // Within these six seconds the video is given up and an interstitial opens in its place. Closing
  // that one pays the reward.
  host.Advance(6);
  ui.Tap("Back to the music");
  host.Step(3);
  // The video now opens late, when its request is already settled. Watching it to the end must
  // leave the single "paid".
  sdk.ShowVideo();
  host.Advance(6);
  ui.Tap("Collect reward");
  host.Step(3);
  EXPECT_THAT(outcomes, ElementsAre("paid"));
  log.TakeErrors("Ads - Video - Watched");
}

TEST_F(AdsTest, AFailedInterstitialLoadLeavesTheVideosTimeOutArmed) {
  sdk.behaviour = AdBehaviour::Silent;
  AskForVideo();
  sdk.behaviour = AdBehaviour::NoAds;
  // Loads an interstitial while the video is still awaited. The failed load must not stop the
  // video's timer, which runs out within the six seconds below.
  AdHelper::Instance()->GetAdsProvider("IronSource")->PreloadInterstitial();
  host.Advance(6);
  // Disarmed, the video that never opened would stay pending, the game muted and each later video refused.
  EXPECT_TRUE(log.Saw("Ads - Loading rewarded video time out"));
  EXPECT_THAT(outcomes, ElementsAre("failed"));
  EXPECT_FALSE(AdHelper::Instance()->LoadingRewardVideo());
}

// Just the duplicate AdHelper goes. The node that it came on stays and keeps its AdsManager.
TEST_F(AdsTest, ASecondMechanismGivesWayAndLeavesItsNode) {
  const Ref<Node> copy = Templates::Instantiate("Services/Ads");
  host.Step();
  EXPECT_EQ(Scene::FindComponents<AdHelper>().size(), 1u);
  EXPECT_TRUE(copy && copy->Get<AdsManager>());
}

TEST_F(AdsTest, AReportedLoadStopsTheInterstitialsReshows) {
  sdk.behaviour = AdBehaviour::Silent;
  AdHelper::Instance()->ShowInterstitial(Note("closed"), Note("failed"));
  host.Advance(2);
  // As after a re-show that found nothing loaded: the load that it started has shown its ad.
  AdHelper::Instance()->GetAdsProvider("IronSource")->OnInterstitialRequestSuccess.Raise();
  sdk.behaviour = AdBehaviour::Normal;
  // With ads available again, a re-show that was still scheduled would open one in this time.
  host.Advance(25);
  EXPECT_FALSE(ui.Sees("Back to the music"));
  EXPECT_THAT(outcomes, IsEmpty());
}

TEST_F(AdsTest, AnInterstitialRefusedAtOnceFailsOnce) {
  AdHelper& helper = *AdHelper::Instance();
  helper.ShowInterstitial(Note("closed"), Note("failed"));
  host.Step();
  sdk.behaviour = AdBehaviour::NoAds;  // So the reload after the close fails.
  ui.Tap("Back to the music");
  ASSERT_TRUE(host.StepUntil([&] { return !outcomes.empty(); }, 10));
  // Asked while that reload runs, the request finds nothing loaded; the reload's failures come after.
  helper.ShowInterstitial(Note("closed"), Note("failed"));
  host.Advance(2);
  // The second request fails once. The three failures of the reload are reported as events and not
  // as further outcomes of that request.
  EXPECT_THAT(outcomes, ElementsAre("closed", "failed"));
  EXPECT_EQ(std::ranges::count(test::EventNames(), "fullads_request_failed"), 3);
}

using AdsAloneTest = test::UiTest;

TEST_F(AdsAloneTest, AMechanismThatIsNotThereIsNotMade) {
  // Without a mechanism the answer is yes. This call and the one for the instance account for the
  // two errors, and neither may create an AdHelper.
  EXPECT_TRUE(AdHelper::CanShowInterstitial());
  EXPECT_FALSE(AdHelper::Instance());
  EXPECT_EQ(log.TakeErrors("Adhelper instance is null, is this an error?"), 2);
  EXPECT_THAT(Scene::FindComponents<AdHelper>(), IsEmpty());
}

TEST_F(AdsAloneTest, TheProviderAsksForAMechanismThatIsNotThere) {
  core::VelSDK::AutoStart();
  host.Step(3);
  AdsIronSource provider;
  int bannerFailures = 0;
  provider.OnBannerAdLoadFailed.Add(Unowned([&] { ++bannerFailures; }));
  provider.Initialize("7e55a1ad", {});
  EXPECT_TRUE(provider.IsInterstitialReady());
  EXPECT_TRUE(log.Saw("Ad mediation: the integration is complete"));

  // Before it shows, the provider asks the mechanism, which says yes also when it is not there.
  provider.ShowInterstitial();
  host.Step(3);
  EXPECT_TRUE(ui.Sees("Back to the music"));
  EXPECT_EQ(log.TakeErrors("Adhelper instance is null, is this an error?"), 1);
  ui.Tap("Back to the music");
  host.Step(3);

  // Where the mechanism cannot answer for the banner, the banner fails as its load would.
  provider.ShowbannerAds({350, 100}, AdsBannerPosition::TOP);
  host.Step();
  EXPECT_EQ(bannerFailures, 1);
  EXPECT_FALSE(Scene::Find("AdBanner"));
  log.TakeErrors("Adhelper instance is null, is this an error?");
}

/// With the analytics kit, and an ad provider that could not start for want of the identity service.
class AdsWithoutProviderTest : public test::UiTest {
 protected:
  // Unlike in AdsTest, VelSDK is not started, which keeps the ad provider from starting. The
  // analytics adapters are registered before the telemetry template is created, and the host then
  // steps until the kit is ready to take events.
  AdsWithoutProviderTest() {
    telemetry::RegisterServiceAdapters();
    Templates::Instantiate("Services/Telemetry");
    Templates::Instantiate("Services/Songs");
    Templates::Instantiate("Services/Ads");
    player::PlayerDataService::Instance()->Init();
    AdsManager::Instance()->Init();
    AdHelper::Instance()->Initialize("7e55a1ad", telemetry::UserPropertiesTracker::Instance());
    host.StepUntil(telemetry::VelGDK::isReady);
  }
};

TEST_F(AdsWithoutProviderTest, AVideoShownOrClickedWithoutAProviderIsReportedAsAnError) {
  AdsProvider& provider = *AdHelper::Instance()->GetAdsProvider("IronSource");
  // Raised by hand, since no provider is running to do it. Opening and clicking a video both give
  // iVideoError, and an opened interstitial gives iFullError.
  provider.OnRewardVideoOpened.Raise();
  provider.OnRewardedVideoAdClicked.Raise();
  provider.OnInterstitialOpened.Raise();
  host.Step(3);
  EXPECT_THAT(test::EventNames(), ElementsAre("iVideoError", "iVideoError", "iFullError"));
  EXPECT_EQ(test::EventParameters("iVideoError"), R"({"Error":"0"})");
  EXPECT_TRUE(log.Saw("There is no identity service"));
}

TEST_F(AdsTest, ABannerShowsAndHides) {
  AdHelper::Instance()->ShowBannerAdsPlacement(RewardType::Ruby, AdsBannerPosition::BOTTOM, "home_bottom");
  host.Step();
  EXPECT_EQ(sdk.BannerPlacement(), "home_bottom");
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  // The vertical axis points up, so a strongly negative y places the banner at the lower edge, as
  // BOTTOM asks.
  EXPECT_LT(Scene::Find("AdBanner/Picture")->WorldPosition().y, -900);
  AdHelper::Instance()->HideBannerAds();
  EXPECT_FALSE(ui.Sees("Ad break"));
}

TEST_F(AdsTest, FreeDiamondsComeBackAtMidnight) {
  // Five videos use up the allowance, and the reset that follows on the same day must leave it
  // used up.
  for (int video = 0; video < 5; ++video) AdsManager::plusCountFreeDiamond();
  AdsManager::ResetTime();
  EXPECT_TRUE(AdsManager::isMaxFreeDiamondCount());
  // Adds twelve hours in microseconds, 12 * 3,600,000,000 = 43,200,000,000. That is less than a
  // full day, so the count comes back because the date has changed and not because 24 hours have
  // passed.
  host.SetUtcMicroseconds(host.UtcMicroseconds() + 12 * 3'600'000'000LL);
  AdsManager::ResetTime();
  EXPECT_FALSE(AdsManager::isMaxFreeDiamondCount());
}

}  // namespace
}  // namespace tessaly::ads
