// The scenes that developers open with --scene.
#include "devtools/demo/samples.h"
#include "devtools/overlays/frame_rate.h"
#include "devtools/overlays/test_api.h"
#include "devtools/signal_colors.h"
#include "platform/data/assets.h"
#include "platform/storage/preferences.h"
#include "rooms/protocol/server_events.h"
#include "support/analytics_files.h"
#include "support/game/game.h"
#include "support/screenshot.h"

namespace tessaly::devtools {
namespace {

using testing::HasSubstr;

struct SceneRun : test::Game {
  using test::Game::Game;

  void Open(const std::string& name) {
    Scene::LoadNow(name);
    // Five frames pass before the caller looks up components or reads what they show.
    host.Step(5);
  }

  void Look(const std::string& name) { test::Screenshot(host, name); }
};

TEST(NetworkTest, KeepsAHistoryOfWhatWorkedAndShowsRoomEvents) {
  SceneRun run;
  // The blank line in the stored history is not recalled: stepping down goes from "checkquality"
  // straight to "nonsense".
  Preferences::SetString("SAVE_COMMAND", "checkquality\n\nnonsense\naddcoin 5");
  run.Open("NetworkTest");
  const Ref<TestAPI> console = Scene::FindComponent<TestAPI>();
  const Vec2 execute{480, 25}, up{320, 75}, clear{460, 75};  // The two on the title bar.

  // The last command is expected twice because stepping past the end of the history stays there.
  for (const char* recalled : {"nonsense", "addcoin 5", "addcoin 5"}) {
    run.host.PressKey(Key::Down);
    EXPECT_EQ(console->command, recalled);
  }
  run.host.Tap(execute);
  EXPECT_GT(run.log.TakeErrors(), 0) << "This scene has no player";
  run.host.Tap(up);
  run.host.Tap(execute);
  run.host.PressKey(Key::PageUp);
  run.host.Tap(execute);
  // Only a command that worked is put in front. "addcoin 5" fails for want of a player and
  // "nonsense" is unknown, so neither is stored again, while the recalled "checkquality" now
  // stands there twice.
  EXPECT_EQ(Preferences::GetString("SAVE_COMMAND"), "checkquality\ncheckquality\nnonsense\naddcoin 5\n");
  EXPECT_THAT(console->output, HasSubstr("\nExecute:nonsense\nExecute:checkquality"));

  const auto refusal = std::make_shared<rooms::M_S_Room_Error_To_Play>();
  refusal->extra = "room is full";
  // The refusal travels over the message bus, and the console is given two frames before its
  // output is searched for the payload written as JSON.
  core::MessageBus::Annouce({core::MessageBusType::Evt_Room_Error_To_Play, refusal});
  run.host.Step(2);
  EXPECT_THAT(console->output, testing::ContainsRegex("OnRoomErrorToPlay:.*\"extra\":\"room is full\""));
  run.Look("network_test");

  run.host.Tap(clear);
  run.host.Tap({275, 120});
  EXPECT_EQ(Preferences::GetString("SAVE_COMMAND") + console->output, "");
}

TEST(FrameRate, BothOverlaysFollowTheFrames) {
  SceneRun run;
  run.Open("FrameRate");
  const Ref<HUDFPS> box = Scene::FindComponent<HUDFPS>();
  // Until a rate has been measured the box shows NaN in yellow.
  EXPECT_EQ(std::pair(box->sFPS, box->color), std::pair(std::string("NaN"), kYellow));
  // Frames of 0.02 s make 50 a second. After 100 of them, or 2 s, only the lower line has a
  // figure; the upper one needs a longer stretch and has it after 8 s.
  for (int frame = 0; frame < 100; ++frame) run.host.StepBy(0.02f);
  EXPECT_EQ(run.ui.TextOf("Rate"), "\n50");
  for (int frame = 0; frame < 300; ++frame) run.host.StepBy(0.02f);
  EXPECT_EQ(run.ui.TextOf("Rate"), "50\n50");
  EXPECT_EQ(std::pair(box->sFPS, box->color), std::pair(std::string("50.0"), kGreen));
  run.Look("frame_rate");

  // A negative number of decimals counts as none, so 1 / 0.05 s reads "20" and not "20.0".
  box->nbDecimal = -2;
  for (int frame = 0; frame < 30; ++frame) run.host.StepBy(0.05f);
  EXPECT_EQ(std::pair(box->sFPS, box->color), std::pair(std::string("20"), kRed));
  // Fixes two values beside the measured ones: 30 is already green and 10 is yellow, while the 20
  // above is red.
  EXPECT_EQ(HUDFPS::ColorOfRate(30), kGreen);
  EXPECT_EQ(HUDFPS::ColorOfRate(10), kYellow);
  // The finger moves 200 across and 100 along the other axis. The box must follow it, ending
  // within 4 units of the expected corner.
  run.host.Drag({100, 1850}, {300, 1750}, 0.1f);
  EXPECT_LT(Length(box->startRect.min - Vec2(236, 136)), 4);

  Templates::Instantiate("Devtools/FPSDisplay");
  run.Open("TempScene");
  // Counted after a template instance was added and another scene was loaded, so the check fails
  // both when the overlay is lost and when copies pile up.
  EXPECT_EQ(Scene::FindComponents<FPSDisplay>().size(), 1u);
}

TEST(ServiceDemo, PaysForWatchedAdsAndSendsEvents) {
  SceneRun run;
  run.Open("ServiceDemo");
  run.host.Advance(1);
  run.Look("demo_menu");
  run.ui.Tap("Ads");
  run.ui.Tap("Interstitial");
  run.ui.Tap("Back to the music");
  run.ui.Tap("Rewarded video");
  // A panel that leaves and comes back hears the open request once.
  const Ref<Node> panel = Scene::Find("AdsPanel");
  for (const bool active : {false, true}) panel->SetActive(active);
  // The reward can be collected only once the video has run, hence the six seconds before the tap.
  run.host.Advance(6);
  run.ui.Tap("Collect reward");
  // The line for a watched video is logged as an error, so this expected one is taken out of the
  // log.
  run.log.TakeErrors("Ads - Video - Watched");
  run.ui.Tap("Banner at the bottom");
  EXPECT_TRUE(run.ui.WaitFor("AdBanner"));
  run.Look("demo_ads");
  EXPECT_EQ(run.ui.TextOf("Gems"), "200");
  EXPECT_FALSE(run.ui.Sees("Loading"));
  run.ui.Tap("Hide the banner");
  run.ui.Tap("Back");

  run.ui.Tap("Analytics");
  for (const char* button : {"To the usual outputs", "To attribution", "Two parameters"}) run.ui.Tap(button);
  // The events get a second to reach the files that the helpers read.
  run.host.Advance(1);
  EXPECT_THAT(test::EventParameters("LogEventAllParams"), HasSubstr("Success"));
  EXPECT_THAT(test::EventNames(), testing::Contains("LogEventSendAll"));
  // The list that holds LogEventSendAll must lack this name, so the test also covers where an
  // event does not go.
  EXPECT_THAT(test::EventNames(), testing::Not(testing::Contains("LogEventSendAppFlyer")));
}

TEST(ServiceDemo, AMissingVideoPaysNothingAndTheSamplesAnswer) {
  // The advertising behaviour is part of the configuration and so is fixed before the scene opens.
  SceneRun run(R"({"ads": {"behaviour": "NoAds"}})");
  run.Open("ServiceDemo");
  run.ui.Tap("Ads");
  run.ui.Tap("Rewarded video");
  EXPECT_EQ(run.ui.TextOf("Gems"), "0");
  EXPECT_TRUE(run.ui.Sees("Loading")) << "no video is no failed video";
  run.ui.Tap("Back");

  run.ui.Tap("Read the sample content");
  run.host.Step(3);
  // The test reads the same file itself, so the expected size follows the asset when its content
  // changes.
  const auto sample = SampleReadContents::LoadFile(*Assets::Find("streaming/Content_Sample.bin"));
  EXPECT_TRUE(run.log.Saw(fmt::format("Size Of File:{}", sample->size())));
  EXPECT_TRUE(run.log.Saw("ID\tIndex\t TimeAppear:\n"));
  // Unreadable content has to end in exactly one logged error and no exception.
  SampleReadContents::LoadContent(AsBytes("no content"));
  EXPECT_EQ(run.log.TakeErrors("Error:"), 1);

  // The first element spells out the pair type, and the braces after it are converted to that
  // type. These samples answer through the error log, and exactly one matching line is expected
  // for a button.
  for (const auto& [button, line] : {std::pair{"Call by name", "TestFunction: test1"},
                                     {"Call with a text", "TestFunction: test2:abcd"},
                                     {"List methods", "\"Test2\",1"}}) {
    run.ui.Tap(button);
    EXPECT_EQ(run.log.TakeErrors(line), 1) << button;
  }
  run.log.TakeErrors();

  // The instance is invalid at once, with no frame in between. Asking IsInstanceValid creates
  // nothing, whereas Instance() makes a new object on a node with the expected name.
  GlobalCallFunc::Instance()->Destroy();
  EXPECT_FALSE(GlobalCallFunc::IsInstanceValid());
  EXPECT_EQ(GlobalCallFunc::Instance()->GetNode().Name(), "[@GlobalCallFunc]");
}

}  // namespace
}  // namespace tessaly::devtools
