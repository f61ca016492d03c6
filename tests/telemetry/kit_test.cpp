/*
 * Runs the telemetry kit on a headless host and reads back what it wrote for each output. Most
 * tests start the kit with its registered adapters and service template, log events before or
 * after it is ready, step the host and compare names and parameters. The others put a slow adapter
 * in place to watch timeouts, or run the action queue against a local echo server.
 */
#include "platform/storage/preferences.h"
#include "platform/web/web.h"
#include "support/analytics_files.h"
#include "support/engine_test.h"
#include "telemetry/analytic_service.h"
#include "telemetry/kit/analytics.h"
#include "telemetry/kit/extras/kit_ads.h"
#include "telemetry/kit/extras/kit_utilities.h"
#include "telemetry/kit/service_adapters.h"
#include "telemetry/kit/vel_gdk.h"

namespace tessaly::telemetry {
namespace {

using test::EventNames;
using test::EventParameters;
using testing::ElementsAre;

// The adapters are registered before the template that starts the services. The extra frame at the
// end runs after the kit has become ready, before a caller reads the files.
void StartKit(HeadlessHost& host) {
  RegisterServiceAdapters();
  Templates::Instantiate("Services/Telemetry");
  ASSERT_TRUE(host.StepUntil(VelGDK::isReady));
  host.Step();
}

using KitTest = test::EngineTest;

TEST_F(KitTest, EventsWaitForTheKitAndReachTheirOutputsWithTheirTypes) {
  // One value of each type: the default output keeps the float and the long as numbers but writes
  // the int as text, attribution writes all of them as text, and the empty value is dropped from
  // both.
  const ValueMap parameters{{"int", 120}, {"float", 1.5f}, {"long", int64_t{7}}, {"flag", true}, {"none", {}}};
  AnalyticService::LogEvent("Song Start", parameters, ANALYTIC_MODULE::ALL);
  AnalyticService::LogEvent("game only");
  AnalyticService::LogEvent("by-settings", {}, ANALYTIC_MODULE::ENGINE);
  // This event is expected at attribution alone, so the later `OnlyTo` does not change what
  // `Except` chose.
  Analytics::Instance().LogEvent("except").Except({AdapterID::FIREBASE_ANALYTICS}).OnlyTo({"ignored"});
  // A blank name sends nothing, yet the chained call must still work.
  Analytics::Instance().LogEvent(" ").AddParam("refused", 1);
  StartKit(host);
  EXPECT_THAT(EventNames(), ElementsAre("Song_Start", "game_only", "by_settings"));
  EXPECT_THAT(EventNames("attribution"), ElementsAre("Song_Start", "except", "af_open_session"));
  EXPECT_EQ(EventParameters("Song_Start"), R"({"int":"120","float":1.5,"long":7,"flag":"True"})");
  EXPECT_EQ(EventParameters("Song_Start", "attribution"), R"({"int":"120","float":"1.5","long":"7","flag":"True"})");
}

TEST_F(KitTest, SendRulesPickByCount) {
  StartKit(host);
  Analytics& analytics = Analytics::Instance();
  // Counts 1 and 5 pass, and two digits are appended: win_01 and win_05.
  analytics.OnlySendAtCount("win", {.listCount = {{1, 5}}, .appendCountToEventName = true, .numberFormat = "D2"});
  analytics.SetLogEventCondition([](const EventDetail& detail) { return detail.eventName != "muted"; });
  // All six calls raise the stored count to 6, though only two are sent.
  for (int i = 0; i < 6; ++i) analytics.LogEvent("win").SetAsAccumulated(true);
  analytics.LogEvent("muted");
  // A leading digit is logged as an error, but the event still goes out.
  analytics.LogEvent("9lives");
  host.Step();
  EXPECT_THAT(EventNames(), ElementsAre("win_01", "win_05", "9lives"));
  EXPECT_EQ(EventParameters("win_05"), R"({"accumulated_count":"5"})");
  EXPECT_EQ(analytics.GetAccumulatedCount("win", false), 6);
  EXPECT_TRUE(log.Saw("must start with a letter: <9lives>"));
}

TEST(Kit, FunnelsTotalsAndTheMigrationOutlastARestart) {
  const test::TempFolder folder;
  for (int start = 1; start <= 3; ++start) {
    HeadlessHost host({folder.Path()});
    // The old preference reads 10, 20 and 30 over the three starts while the kit's total stays 10,
    // so the migration takes it over only once.
    Preferences::SetInt("song_start", 10 * start);
    // Logged before the kit starts, on each run. The count climbs to 3, but the event appears just
    // once in the list at the end.
    Analytics::Instance().LogFunnelEvent("first_tap");
    StartKit(host);
    EXPECT_EQ(Analytics::Instance().GetAccumulatedCount("song_start", false), 10);
    EXPECT_EQ(Analytics::Instance().GetAccumulatedCount("first_tap", false), start);
    if (start == 3) {
      EXPECT_THAT(EventNames(), ElementsAre("first_tap", "migration_error"));
    }
  }
}

TEST_F(KitTest, RetentionCountsDaysAndReportsEachOfTheFirstThirtyOnce) {
  StartKit(host);
  // The steps add up to days 0, 0, 1, 1, 3 and 43. A repeated day reports nothing new, the skipped
  // day 2 is not made up for, and 43 is past the limit.
  for (const int days : {0, 0, 1, 0, 2, 40}) {
    host.SetUtcMicroseconds(host.UtcMicroseconds() + days * 86'400'000'000);
    AnalyticService::TrackingRetention();
  }
  host.Step();
  EXPECT_THAT(EventNames("attribution"), ElementsAre("af_open_session", "retention_0", "retention_1", "retention_3"));
}

// Takes four seconds to start, longer than the kit's limit of three. An interstitial loads two
// seconds after its request; a rewarded video never does.
struct SlowAdsAdapter : IAds {
  void Init(Callback<bool> onCompleted) override {
    CallAfter(4, Unowned([onCompleted] { onCompleted(true); }));
  }
  bool IsAdReady(AdType type) const override { return loaded && type == AdType::Interstitial; }
  void RequestInterstitial() override {
    CallAfter(2, {this, [this] { loaded = true; }});
  }
  void ShowInterstitial(std::string_view) override { InterstitialShowSucceededCallback.Raise(); }
  void RequestRewardedVideo() override {}
  void ShowRewardedVideo(std::string_view) override {}
  void RequestBanner(BannerPosition, std::string_view) override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  bool loaded = false;
};

TEST_F(KitTest, TheKitWaitsForASlowAdapterAndItsAdsFacadeForAnAd) {
  Adapter::Register<SlowAdsAdapter>("1");
  VelGDK::Init();
  // The timeout has been logged by now, but the kit stays unready until the adapter answers at
  // four seconds.
  host.Advance(3.5f);
  EXPECT_FALSE(VelGDK::isReady());
  EXPECT_TRUE(log.Saw("SlowAds init time out: 3"));
  ASSERT_TRUE(host.StepUntil(VelGDK::isReady));

  std::vector<std::string> outcomes;
  const auto note = Unowned([&](const std::string& error) { outcomes.push_back(error); });
  Adapter::Find<IAds>()->GetAdapterApi<IAds>()->InterstitialShowSucceededCallback.Add(
      Unowned([&] { outcomes.push_back("shown"); }));
  Ads& ads = Ads::Instance();
  ads.Init();
  ads.OnRewardedVideoFailCallback = note;
  ads.RequestInterstitial();
  ads.ShowRewardedVideo();
  ads.ShowInterstitial();
  // The interstitial is ready after two seconds, so "shown" comes first; the rewarded video waits
  // in vain and ends in "Timeout".
  host.Advance(6);
  Web::SetOffline(true);
  ads.OnRewardedVideoFailCallback = note;
  // No frame runs after this call, so the offline failure must be reported at once.
  ads.ShowRewardedVideo();
  EXPECT_THAT(outcomes, ElementsAre("shown", "Timeout", "NotReachable"));
}

TEST_F(KitTest, TheActionQueueWaitsForEachStep) {
  Web::SetLocalServer([](const HttpRequest& request) { return HttpReply{.status = 200, .body = request.body}; });
  std::string trail;
  const ActionQueue::Step post = Unowned([&](Callback<> done) {
    // `done` is captured by value because the answer arrives after the step has returned.
    WebUtils::PostJson("{server}/echo", "1", Unowned([&, done](bool, const std::string& text) {
                         trail += text;
                         done();
                       }));
  });
  ActionQueue queue(Unowned([&] { trail += "!"; }));
  queue.EnqueueAction({post, {}, post});
  queue.EnqueueAction({post});
  host.Step(6);
  EXPECT_EQ(trail, "11!");
}

}  // namespace
}  // namespace tessaly::telemetry
