/*
 * Takes a run to its loss and through what follows: the offer to continue, payment by video or
 * diamonds, an expired countdown, or a restart. Every test starts with four of thirty tiles played
 * and a score of 12. A miss or a wrong tap then loses the run, the dialog is answered through the
 * interface, and once the stage is Continue the next Play resumes the run. Countdown lengths are
 * measured with SecondsUntil, so the tests depend on the simulated clock.
 */
#include "gameplay/run_fixture.h"

#include "gameplay/dialogs/ui_continue_popup.h"
#include "platform/host/screen.h"
#include "platform/web/web.h"
#include "support/analytics_files.h"
#include "support/screenshot.h"

namespace tessaly::gameplay {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class ContinueTest : public RunTest {
 protected:
  void SetUp() override {
    Begin(Taps(30));
    Play(4);
    // Tiles 0 to 3 are played by now, so a loss is expected to report tile 4.
    Controller().OnDie.Add(Unowned([this](int tile, float) { lostAt = tile; }));
  }

  void WatchVideo() {
    // Works only after a video button has been tapped. The wait covers the video, and the error
    // line it logs is taken out at the end.
    host.Advance(6);
    ui.Tap("Collect reward");
    host.Step(3);
    log.TakeErrors("Ads - Video - Watched");
  }

  static bool HasEnded() { return Board().gameplayState == GameplayState::FINISHED; }

  // No tile has the index -1, so a value of 0 or more tells that OnDie has been called.
  int lostAt = -1;
};

TEST_F(ContinueTest, AMissIsShownAndAContinueResumesTheTrackAtThatTile) {
  ASSERT_TRUE(WaitForStage(GameState::GameOver));
  EXPECT_NEAR(SecondsUntil([&] { return lostAt >= 0; }), 1.3f, 0.06f);
  EXPECT_EQ(lostAt, 4);
  EXPECT_EQ(Counter::perfect, 0);
  // Four of the ten tiles that the first star takes.
  EXPECT_EQ(Counter::GetQuantity(Counter::KeyPercenToNextStar), 40);
  // After a miss the board is moved until the middle of the lost tile rests on the line.
  EXPECT_NEAR(Due()->WorldY() + kRowHeight / 2, Board().PerfectLineY(), 0.01);
  Miss();
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  test::Screenshot(host, "continue_offer");

  ui.Tap("Video");
  WatchVideo();
  EXPECT_NEAR(SecondsUntil([] { return Stage() == GameState::Continue; }), 1.4f, 0.15f);
  Play(1, 1);
  EXPECT_EQ(Stage(), GameState::Playing);
  // Tile 4 is due at 4 * 0.5 s = 2 s, so the track resumes there and does not start over. The
  // resumed tile adds 3 to the 12 points from before.
  EXPECT_NEAR(TrackTime(), 2, 0.06f);
  EXPECT_EQ(Counter::score, 15);
  EXPECT_THAT(test::EventParameters("Continue_Click"), HasSubstr("Study"));
  EXPECT_THAT(test::EventParameters("Continue_Success"), HasSubstr("continue_count"));
}

TEST_F(ContinueTest, AWrongTapShowsTheRedTileAndAnUnansweredOfferEndsTheGame) {
  const Ref<NoteSimple> tile = Await();
  host.Press(PointOn(*tile, 300, 2));
  host.Step();
  const Vec2 red = Scene::FindComponent<NoteDie>()->GetNode().place.position;
  // The red tile appears in the tapped column, wrapped round the board's edge, but at the due
  // tile's base and not at the finger's height.
  EXPECT_EQ(red, Vec2((tile->Column() + 2) % kColumns * kTileWidth, tile->BoardY()));
  EXPECT_NEAR(SecondsUntil([&] { return lostAt >= 0; }), 1.2f, 0.05f);
  EXPECT_EQ(lostAt, 4);

  Miss();
  // An offer that nobody answers runs for five seconds.
  EXPECT_NEAR(SecondsUntil(HasEnded), 5, 0.05f);
  ASSERT_TRUE(WaitForResult());
  EXPECT_EQ(state::Session().result.CurrentScore, 12);
  EXPECT_THAT(test::EventParameters("Continue_Close"), HasSubstr("Study"));
}

TEST_F(ContinueTest, DiamondsBuyFiveContinuesAndTheSixthLossOffersNone) {
  player::Record().ruby = 60;
  EXPECT_EQ(Controller().GetPriceForContinuePlaying(), 5);
  // The prices are 5, 10 and 15, and the last one repeats: 60 falls to 55, 45, 30, 15 and 0.
  for (const int left : {55, 45, 30, 15, 0}) {
    Miss();
    ui.Tap("Diamonds");
    EXPECT_EQ(player::Record().ruby, left);
    ASSERT_TRUE(WaitForStage(GameState::Continue));
    Play(1, 1);
  }
  // No further tile is tapped, so the sixth loss comes by itself and leads straight to the result.
  EXPECT_TRUE(WaitForResult());
  EXPECT_EQ(player::Record().countTotalContinue, 5);
  EXPECT_EQ(Preferences::GetInt("song_fail"), 6);
  EXPECT_EQ(Controller().GetPriceForContinuePlaying(), 0);
  EXPECT_EQ(log.TakeErrors("Error with number Continue 5 and number of continuePrices 3"), 1);
}

TEST_F(ContinueTest, TooFewDiamondsRestartTheCountdownAndBackOnlyHurriesIt) {
  // One short of the first price of 5.
  player::Record().ruby = 4;
  Miss();
  host.Advance(3);
  ui.Tap("Diamonds");
  EXPECT_TRUE(ui.Sees("Not enough diamonds"));
  EXPECT_EQ(player::Record().ruby, 4);
  host.PressKey(Key::Back);
  host.Tap({10, 10});
  EXPECT_TRUE(IsOpen("UIContinuePopup"));
  // The refused payment starts the five seconds anew, and the Back key and the tap outside the
  // panel take two of them away. The offer stays open meanwhile.
  EXPECT_NEAR(SecondsUntil(HasEnded), 3, 0.2f);
}

TEST_F(ContinueTest, BackWhileTheDialogOpensOrWaitsForItsVideoCannotEndTheRun) {
  const auto dialog = [] { return ui::UIHost::Instance()->GetHandler<UIContinuePopup>(); };
  // The dialog does not exist at first, so the pointer is tested before its state is read.
  host.StepUntil([&] { return dialog() && dialog()->State() == ui::UIState::BUSY; });
  EXPECT_FALSE(dialog()->CanBackFunction());
  Miss();
  ui.Tap("Video");
  EXPECT_FALSE(dialog()->CanBackFunction());
  WatchVideo();
  // Longer than the whole countdown, which shows that it no longer runs once the video has been
  // paid out.
  host.Advance(6);
  EXPECT_EQ(Stage(), GameState::Continue);
  EXPECT_FALSE(HasEnded());
}

TEST_F(ContinueTest, ASecondOfferTakesAVideoToo) {
  for (int offer = 0; offer < 2; ++offer) {
    Miss();
    ui.Tap("Video");
    WatchVideo();
    ASSERT_TRUE(WaitForStage(GameState::Continue)) << offer;
    Play(1, 1);
  }
}

TEST_F(ContinueTest, AFailedVideoCostsOneSecond) {
  Miss();
  // Goes offline only after the offer is open, so it is the video request that fails.
  Web::SetOffline(true);
  ui.Tap("Video");
  ASSERT_TRUE(ui.WaitFor("No video right now"));
  // One second less than the full five.
  EXPECT_NEAR(SecondsUntil(HasEnded), 4, 0.2f);
}

TEST_F(ContinueTest, TheSmallOfferCoversTheLostTileAndTenRushesEndIt) {
  state::Configs().EnableContinueTile = true;
  Miss();
  const Rect panel = ui.Find("UINewContinuePopup/Panel")->WorldRect();
  // The panel's coordinates start at the centre of a 1080 wide screen, so half that width is taken
  // off the column's left edge.
  EXPECT_NEAR(panel.min.x, Due()->Column() * kTileWidth - 540, 0.5);
  EXPECT_NEAR(panel.Center().y, Board().PerfectLineY() - CameraY(), 0.5);
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  ui.Tap("UINewContinuePopup/Panel");
  WatchVideo();
  ASSERT_TRUE(WaitForStage(GameState::Continue));
  Play(1, 1);

  Miss();
  // The taps land outside the panel, and the loop stops early if the run has already ended.
  for (int rush = 0; rush < 10 && !HasEnded(); ++rush) host.Tap(Screen::Size() * 0.9f);
  EXPECT_TRUE(HasEnded());
}

TEST_F(ContinueTest, TheSmallOfferSurvivesWrongArguments) {
  // Three arguments are more than this dialog accepts. It logs their number and opens with its
  // panel at 0 instead of over a column.
  ui::UIHost::Instance()->ShowDialog("UINewContinuePopup", {2, 300, 1});
  Settle();
  EXPECT_EQ(log.TakeErrors("Error parameter new continue: 3"), 1);
  EXPECT_EQ(ui.Find("UINewContinuePopup/Panel")->place.position.x, 0);
}

TEST_F(ContinueTest, AWaitingRunCanBeRestarted) {
  player::Record().ruby = 5;
  Miss();
  ui.Tap("Diamonds");
  ASSERT_TRUE(WaitForStage(GameState::Continue));
  ui.Tap("Restart");
  ASSERT_TRUE(WaitForStage(GameState::Initialized));
  // A restarted run waits for its start tile, so Play would have nothing to tap before this.
  TapStartTile();
  Play(2);
  // Two tiles at 3 each: the 12 points of the abandoned run are gone, and the track is back at
  // tile 1's time of half a second.
  EXPECT_EQ(Counter::score, 6);
  EXPECT_NEAR(TrackTime(), 0.5f, 0.06f);
}

TEST_F(ContinueTest, ARestartEmptiesTheBarAndItsMarks) {
  const auto fill = [] { return Scene::Find("Progress/Fill")->Get<Image>()->fillAmount; };
  const auto firstMark = [] { return Scene::Find("Mark1")->Get<Image>()->sprite->name; };
  player::Record().ruby = 5;
  // With the four from SetUp this makes twelve tiles, past the ten that light the first mark.
  Play(8);
  ASSERT_EQ(firstMark(), "star");
  Miss();
  ui.Tap("Diamonds");
  ASSERT_TRUE(WaitForStage(GameState::Continue));
  ui.Tap("Restart");
  ASSERT_TRUE(WaitForStage(GameState::Initialized));
  EXPECT_EQ(fill(), 0);
  EXPECT_EQ(firstMark(), "star_pale");
  TapStartTile();
  Play(5);
  host.Advance(0.2f);
  // Half of the ten tiles to the first of three marks.
  EXPECT_NEAR(fill(), 1 / 6.f, 0.001f);
}

TEST_F(ContinueTest, ARestartThatTheFocusInterruptsStillWaitsForItsStartTile) {
  player::Record().ruby = 5;
  Miss();
  ui.Tap("Diamonds");
  ASSERT_TRUE(WaitForStage(GameState::Continue));
  ui.Tap("Restart");
  // Coming back waits to let the old run go on, but the restart prepares a new one first.
  Engine::Current().SetPaused(true);
  Engine::Current().SetPaused(false);
  ASSERT_TRUE(WaitForStage(GameState::Initialized));
  // Two idle seconds give a leftover resume the time to act, and the stage must still not move on.
  host.Advance(2);
  EXPECT_EQ(Stage(), GameState::Initialized);
}

}  // namespace
}  // namespace tessaly::gameplay
