/*
 * Runs the end of a song: the reward is paid, the result screen counts it up, and levels, videos,
 * cards and replay follow from there. Finish() stands in for the game scene and pays before the
 * screen opens, so the screen's figures are a show of money already in the record. Levels reached
 * wait in the player's cacheLvlRes until the level-up dialog takes them. WaitForTheEnd() has to
 * come before taps on the screen, because input is blocked while it counts. The last test covers
 * the difficulty dialogs without a result.
 */
#include "core/localization/localization_manager.h"
#include "platform/storage/preferences.h"
#include "progression/cards/difficulty_dialogs.h"
#include "progression/progression_fixture.h"
#include "progression/result/ui_result_screen.h"
#include "progression/rewards/ui_level_up_popup.h"
#include "support/sound.h"

namespace tessaly::progression {
namespace {

class ResultTest : public ProgressionTest {
 protected:
  ResultTest() { game.configs.EnableSongRecommend = true; }

  /// Pays a run of "Ode to Joy" as the game scene does, and opens its result.
  void Finish(const state::ResultDataModel& result) {
    game.SetSongToPlay(FindSong(1), "song_list", state::GAME_PLAY_MODE::NORMAL, SONG_DIFFICULTY::MEDIUM);
    Session().result = result;
    player.SetPlayerCoinPlus(result.CoinPlus);
    // SetPlayerExpPlus() returns the levels that were reached. They must be queued here, before
    // the screen opens, or no level-up dialog would follow.
    for (const int level : player.SetPlayerExpPlus(result.ExpPlus)) player.cacheLvlRes.push_back(level);
    screen = Open<UIResultScreen>();
  }

  void WaitForTheEnd() {
    // The blocker disappears when the counting is done. A failure here ends this helper but not
    // the test, as with other ASSERTs in helpers.
    ASSERT_TRUE(host.StepUntil([&] { return !ui.Sees("InputBlocker"); }, 8));
  }
  int LitStars() const { return ui.Sees("Star1") + ui.Sees("Star2") + ui.Sees("Star3"); }

  Ref<UIResultScreen> screen;
};

TEST_F(ResultTest, CountsUpWhatWasPaidAndTakesTapsOnlyAtTheEnd) {
  Finish({.CurrentScore = 312, .BestScore = 340, .Star = 3, .ExpPlus = 18, .CoinPlus = 37});
  EXPECT_NE(ui.TextOf("Score"), "312");
  EXPECT_FALSE(ui.Sees("CoinRow"));
  EXPECT_FALSE(ui.CanTap("Replay"));
  WaitForTheEnd();
  host.Advance(0.5f);

  EXPECT_THAT(ui.Texts(), testing::IsSupersetOf({"Ode to Joy", "Beethoven · Medium", "312", "Best 340", "37", "18",
                                                 "Level 1", "Coins ×2", "HARD", "Can-Can"}));
  EXPECT_EQ(LitStars(), 3);
  EXPECT_EQ(Record().coin, 37);
  // The test sends no report itself, so this quest was finished by the result flow.
  EXPECT_EQ(quests.GetDailyQuest().quest_data[0].status, DailyQuestStatus::Finished);
  EXPECT_FALSE(manager.TopDialog());
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());

  ui.Tap("NextLevelCard/Play");
  ui.Tap("Replay");  // Too late: a song is on its way.
  ExpectStarted(1, "next_level", SONG_DIFFICULTY::HARD);
  EXPECT_EQ(Session().playType, "not_replay");
}

TEST_F(ResultTest, TheNextLevelCardNamesTheDifficultyByItsModeNameInEveryLanguage) {
  core::LocalizationManager::ChangeIndexLocal(*core::LocalizationManager::FindLanguage("Spanish"));
  Finish({.CurrentScore = 9, .BestScore = 9, .Star = 3});
  WaitForTheEnd();
  // The mode name stays in English although the game now runs in Spanish.
  EXPECT_EQ(ui.TextOf("NextLevelCard/Difficulty"), "HARD");
}

TEST_F(ResultTest, ALongTitleEndsInAnEllipsis) {
  FindSong(1)->name = "Concerto for Two Pianos and Orchestra in E-flat major, second movement";
  Finish({.CurrentScore = 99999, .BestScore = 99999, .Star = 3});
  WaitForTheEnd();
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
}

/// The longest names and the largest figures that a player can come to, on the result and the difficulty dialogs.
TEST_F(ResultTest, ExtremeSongsAndFiguresFitInEveryLanguage) {
  FindSong(1)->name = "Concerto for Two Pianos and Orchestra in E-flat major, second movement";
  FindSong(1)->author = "Wolfgang Amadeus Mozart and the Vienna Philharmonic Orchestra";
  // Three stars in Easy, Medium and Hard open Endless too, so the dialogs below have their longest
  // list of rows to fit.
  player.GetPlayerSongData(1)->difficultyStar = {3, 3, 3, 0};
  // The result words the difficulty as it shows.
  const auto showResult = [&] {
    manager.HideScreen<UIResultScreen>();
    Settle();
    Finish({.CurrentScore = 9'999'999, .BestScore = 9'999'999, .Star = 3, .ExpPlus = 18, .CoinPlus = 999'999});
    WaitForTheEnd();
    EXPECT_EQ(ui.TextOf("Score"), "9999999");
  };
  EXPECT_THAT(TextFaultsInEveryLanguage(showResult), IsEmpty());
  manager.HideScreen<UIResultScreen>();
  Settle();

  // The dialogs word their rows as they open.
  const std::pair<const char*, std::function<void()>> kDialogs[] = {
      {"locked", [&] { Open<UIChooseLevelWithLockPopup>({FindSong(1)}); }},
      {"unlocked", [&] { Open<UIChooseLevelPopup>({FindSong(1)}); }},
  };
  for (const auto& [dialog, open] : kDialogs) {
    const auto reopen = [&] {
      // From the second language on, the dialog of the previous one is still open and has to go
      // first.
      if (const Ref<ui::UIHostDialog> shown = manager.TopDialog()) shown->HideMe();
      Settle();
      open();
    };
    EXPECT_THAT(TextFaultsInEveryLanguage(reopen), IsEmpty()) << dialog;
    EXPECT_TRUE(ui.Sees("Endless")) << dialog;
  }
}

TEST_F(ResultTest, EachShowStartsAfresh) {
  struct Case {
    int score, stars, crowns, coins, lit;
    float seconds;
  };
  game.configs.EnableSongRecommend = false;
  // Crowns take the place of stars: the first run has 3 stars but 2 crowns, and lights 2. The
  // empty run sits in the middle, so figures, crowns or the double button left over from the run
  // before would show.
  for (const Case& run : {Case{351, 3, 2, 9, 2, 3.9f}, Case{0, 0, 0, 0, 0, 0.9f}, Case{350, 1, 0, 5, 1, 2.1f}}) {
    SCOPED_TRACE(run.score);
    Finish({.CurrentScore = run.score, .Star = run.stars, .Crown = run.crowns, .CoinPlus = run.coins});
    // animTime is how far the show has come by the time Finish() returns. Taking it off gives the
    // moment when the show began.
    const double start = host.RealTime() - screen->animTime;
    WaitForTheEnd();
    EXPECT_NEAR(host.RealTime() - start, run.seconds, 0.1);
    host.Step(3);
    EXPECT_EQ(ui.TextOf("Score"), std::to_string(run.score));
    EXPECT_EQ(ui.TextOf("Coins"), std::to_string(run.coins));
    EXPECT_EQ(LitStars(), run.lit);
    EXPECT_EQ(ui.Find("Place1")->Get<Image>()->sprite == Sprite::Load("Shared/crown_white"), run.crowns > 0);
    // The offer to double stays in the tree and is scaled to 0 when there are no coins to double.
    EXPECT_EQ(screen->GetNode().Find("Double")->place.scale.x, run.coins > 0 ? 1 : 0);
    manager.HideScreen<UIResultScreen>();
    host.Advance(0.4f);
  }
}

TEST_F(ResultTest, TheScoreIsHeardCounting) {
  Session().song = FindSong(1);
  Session().result = {.CurrentScore = 400};
  manager.ShowScreen<UIResultScreen>();
  EXPECT_GT(test::Listen(host, 0.2f).Peak(), 0.01f);
}

TEST_F(ResultTest, ALevelIsCelebratedAndPaidOnceEvenAfterLeavingEarly) {
  Finish({.CurrentScore = 90, .Star = 1, .ExpPlus = 30, .CoinPlus = 10});
  // Leaves while the figures are still counting, so the celebration cannot depend on the screen
  // reaching its end.
  manager.HideScreen<UIResultScreen>();
  ASSERT_TRUE(ui.WaitFor("Level up!"));
  host.Advance(0.7f);
  EXPECT_THAT(ui.Texts(), testing::IsSupersetOf({"2", "+60", "+5", "The Blue Danube", "Für Elise"}));
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  EXPECT_THAT(player.cacheLvlRes, IsEmpty());
  EXPECT_THAT(game.songData->cacheSongUnlock, ElementsAre(6, 8));
  EXPECT_EQ(test::EventParameters("LevelUp"), R"({"level":"2"})");
  ui.Tap("Collect");
  Settle();

  // An empty list must log its error and pay nothing. The totals below prove it: 10 coins from the
  // run and 60 from level 2 make 70, and 10 diamonds from the start with 5 more make 15.
  Open<UILevelUpPopup>({std::vector<int>()});
  EXPECT_EQ(log.TakeErrors("Get the wrong list Level"), 1);
  EXPECT_FALSE(ui.Sees("Für Elise"));
  player.ForceSave(false, true);
  EXPECT_EQ(SavedRecord().coin, 70);
  EXPECT_EQ(SavedRecord().ruby, 15);
}

TEST_F(ResultTest, ManySongsOpenedAtOnceScrollAndLeaveTheButtonOnTheScreen) {
  Record().level = 9;
  Open<UILevelUpPopup>({std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}, true});
  host.Advance(0.7f);
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  EXPECT_TRUE(ui.CanTap("Collect"));
  // Eight levels open more songs than fit, so this one is out of reach until the list scrolls. The
  // button must stay reachable before and after.
  EXPECT_FALSE(ui.CanTap("The Mountain King"));
  ui.ScrollTo("The Mountain King");
  EXPECT_TRUE(ui.CanTap("The Mountain King"));
  EXPECT_TRUE(ui.CanTap("Collect"));
}

TEST_F(ResultTest, TheLevelUpDialogDoesNotOpenOverTheNextSong) {
  Finish({.ExpPlus = 30});
  game.SetSongToPlay(FindSong(2), "song_list", state::GAME_PLAY_MODE::NORMAL, SONG_DIFFICULTY::EASY);
  host.Advance(4);
  EXPECT_FALSE(manager.TopDialog());
  // The level is kept for later and not dropped when the next song gets in first.
  EXPECT_THAT(player.cacheLvlRes, ElementsAre(2));
}

TEST(LevelRewards, ArePaidOnceWheneverTheWindowCloses) {
  enum Moment { kCounting, kDialogOpening, kDialogOpen, kNextSong };
  // A fixture made by hand, so that one test can build a new one for each moment. The empty
  // TestBody() is there because the base class leaves it abstract.
  struct Run : ResultTest {
    void TestBody() override {}
    void QuitAt(Moment moment) {
      Finish({.ExpPlus = 30});
      // The dialog has taken the levels out of the queue but has not paid yet, so quitting now
      // cannot rely on the queue to find what is owed.
      if (moment == kDialogOpening || moment == kDialogOpen) host.StepUntil([&] { return player.cacheLvlRes.empty(); });
      if (moment == kDialogOpen) Settle();
      Session().IsGamePlaying = moment == kNextSong;
      // Nothing is paid before the dialog is fully open. From then on the 60 coins are in the
      // record, and quitting must not add them again.
      EXPECT_EQ(Record().coin, moment == kDialogOpen ? 60 : 0) << moment;
      Engine::Current().Quit();
      const player::PlayerDataModel saved = SavedRecord();
      EXPECT_EQ(std::tuple(saved.level, saved.coin, saved.ruby), std::tuple(2, 60, 15)) << moment;
    }
  };
  for (const Moment moment : {kCounting, kDialogOpening, kDialogOpen, kNextSong}) {
    // Quit() ends the engine, so each moment needs a process of its own.
    test::InOwnProcess([&] { Run().QuitAt(moment); });
  }
}

TEST_F(ResultTest, AVideoMultipliesTheGainsOnce) {
  game.configs.expNormalRate = 1.5f;
  Finish({.CurrentScore = 100, .Star = 2, .ExpPlus = 19, .CoinPlus = 37});
  WaitForTheEnd();
  ui.Tap("DoubleButton");
  WatchVideo();
  EXPECT_EQ(Record().level, 2);
  // At a rate of 1.5 the video adds half of 19, rounded down to 9. The 28 in total pass the 25 of
  // level 1 and leave 3. Without the video, 19 would not reach level 2.
  EXPECT_EQ(Record().exp_next_level, 19 + 9 - 25);
  ui.Tap("Collect");
  Settle();
  // The 37 coins doubled, and 60 for the level.
  EXPECT_EQ(Record().coin, 74 + 60);
  EXPECT_EQ(ui.TextOf("Coins"), "74");
  EXPECT_EQ(ui.TextOf("CoinBonus"), "+37");
  EXPECT_FALSE(ui.Sees("DoubleButton"));
}

TEST_F(ResultTest, FavouriteReportShareAndReplay) {
  game.configs.reportURL = "https://example.org/report";
  player.SetPlayerSongFavourite(1, true, false);
  Preferences::SetInt("tutorial", 20);
  Finish({.CurrentScore = 5});
  WaitForTheEnd();
  EXPECT_TRUE(ui.Sees("Liked"));
  ui.Tap("Favourite");
  EXPECT_FALSE(player.GetPlayerSongData(1)->isFavourite);
  ui.Tap("Report");
  EXPECT_THAT(host.OpenedAddresses(), ElementsAre("https://example.org/report"));

  ui.Tap("Share");
  ASSERT_TRUE(host.StepUntil([&] { return bool(manager.TopDialog()); }, 10));
  manager.TopDialog()->HideMe();
  Settle();

  // Called directly, since a tap might be blocked and hide a second start. The event must be
  // counted once although the method ran twice.
  screen->OnClickReplayButton();
  EXPECT_TRUE(manager.IsLoadingEngineScene);
  screen->OnClickReplayButton();
  Settle();
  EXPECT_EQ(std::ranges::count(test::EventNames(), "Song_replay"), 1);
  EXPECT_EQ(Session().playType, "replay");
  host.Step();
  EXPECT_THAT(test::EventNames(), testing::IsSupersetOf({"FN_Song_Replay", "Song_replay"}));
}

TEST_F(ResultTest, AQuestSongReportsItsStars) {
  JoinQuestSongTest();
  UseQuests({"1 STAR_QUEST 5 ADD 0 1 1"});
  Finish({.Star = 3, .Crown = 1});
  // 3 stars and 1 crown make 4. The goal of 5 keeps the quest running, so GetCurrentQuest() still
  // returns it.
  EXPECT_EQ(quests.GetCurrentQuest()->value, 4);
}

TEST_F(ResultTest, ALockedTrialCardPlaysAfterAVideo) {
  game.configs.EnableWatch1Video = true;
  game.gameConfigsFrb.levelbot = 2;
  Finish({.Star = 2});
  WaitForTheEnd();
  EXPECT_FALSE(ui.Sees("NextLevelCard"));
  EXPECT_FALSE(ui.Sees("Card1/Play"));
  ui.Tap("Card1/Try");
  WatchVideo();
  ui.Tap("Easy");
  ExpectStarted(9, "trial_mode", SONG_DIFFICULTY::EASY);
  // Read with no save asked for here, so the song that the video opened must already have been
  // written.
  EXPECT_FALSE(SavedRecord().song_data.at(9)->isLock);
}

TEST_F(ResultTest, ACardWhoseSongIsGoneSaysSo) {
  Finish({.Star = 3});
  WaitForTheEnd();
  // The card is on the screen by now and keeps the title it was given, so the message can still
  // name a song that the table no longer has.
  game.songData->Clear();
  ui.Tap("NextLevelCard/Play");
  Settle();
  EXPECT_THAT(ui.TextOf("UIPopupDialog/Content"), testing::StartsWith("Ode to Joy"));
  EXPECT_FALSE(IsSongStarting());
}

TEST_F(ProgressionTest, ADifficultyOpensWithThreeStarsInTheOneBefore) {
  // Easy is open from the start. {3, 2, 0, 0} opens Medium through the 3 in Easy, but the 2 in
  // Medium keeps Hard shut.
  const std::pair<std::vector<int>, int> cases[] = {{{0, 0, 0, 0}, 1}, {{3, 3, 3, 2}, 4}, {{3, 2, 0, 0}, 2}};
  for (const auto& [stars, open] : cases) {
    player.GetPlayerSongData(1)->difficultyStar = stars;
    const auto dialog = Open<UIChooseLevelWithLockPopup>({FindSong(1)});
    host.Step(10);
    EXPECT_EQ(ui.CanTap("Easy") + ui.CanTap("Medium") + ui.CanTap("Hard") + ui.CanTap("Endless"), open);
    // Stars in Endless are left out of the total: {3, 3, 3, 2} shows 9 and not 11.
    EXPECT_EQ(ui.TextOf("Total"), std::to_string(stars[0] + stars[1] + stars[2]));
    EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
    dialog->HideMe();
    Settle();
  }

  Values choice;
  // The song still has {3, 2, 0, 0}, with which the dialog above kept Endless locked.
  // AskDifficulty() offers it all the same.
  AskDifficulty(FindSong(1), Callback<const Values&>(Unowned([&](const Values& chosen) { choice = chosen; })));
  ui.Tap("Endless");
  ASSERT_EQ(choice.size(), 2u);
  EXPECT_EQ(choice[1].As<SONG_DIFFICULTY>(), SONG_DIFFICULTY::ENDLESS);
}

}  // namespace
}  // namespace tessaly::progression
