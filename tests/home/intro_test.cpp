// The first-use screen and the intro's pager.
#include "core/localization/localization_manager.h"
#include "home/intro/ui_first_use.h"
#include "home/intro_fixture.h"
#include "platform/device/device_driver.h"
#include "platform/graphics/sprite.h"
#include "platform/scene/scene.h"
#include "platform/storage/preferences.h"
#include "progression/popups/daily_popup_controller.h"
#include "songs/catalog/song_data_model.h"
#include "state/game_manager.h"
#include "support/sound.h"
#include "telemetry/analytic_service.h"

namespace tessaly::home {
namespace {

using state::Configs;
using state::RemoteConfigs;
using state::Session;
using state::SONG_DIFFICULTY;
using test::FirstRun;
using test::InAbTest;
using testing::ElementsAre;
using testing::IsEmpty;

// Plays a new player's first run, from the intro's pages through the first-use screen to the
// tutorial song, and checks the pager, music, texts and reported events on the way. A test starts
// on the first page, turns pages by button or swipe, and leaves by the last page's Start. A/B
// tests are passed in as settings at the start; tests that change the layout settings afterwards
// build the screen anew. On-screen texts are compared through their ids in the localization table.
std::string Text(int id) { return core::LocalizationManager::GetTextByID(id); }

void CloseIntro(FirstRun& game) {
  // The limit of ten turns a pager that never reaches its last page into a failure instead of an
  // endless loop. The ASSERT leaves only this helper, so the calling test runs on after it.
  for (int page = 0; page < 10 && !game.Intro().IsLastPage(); ++page) game.Press("Next");
  ASSERT_TRUE(game.Intro().IsLastPage()) << "no page leads out of the intro";
  game.Press("Start");
}

/// Shows a fresh first-use screen, under the configuration as it is now.
void ShowAgain(FirstRun& game) {
  // The open screen was built from the settings at the start. It has to go first, so that the new
  // one picks up what the test has changed since.
  ui::UIHost::Instance()->DestroyUI<UIFirstUse>();
  ui::UIHost::Instance()->ShowScreen<UIFirstUse>();
  game.Settle();
  // The same pause as in FirstRun, so tests find the first page in the same state either way.
  game.host.Advance(0.3f);
}

// Looked up afresh on every call, as ShowAgain replaces the nodes. Do not keep the reference
// across that.
AudioSource& Music(FirstRun& game, std::string_view name) {
  return *game.Intro().GetNode().Find(name)->Get<AudioSource>();
}

TEST(FirstUse, LeadsThroughFourPagesToTheTutorialSong) {
  FirstRun game;
  EXPECT_FALSE(game.ui.CanTap("Play"));
  game.Press("Previous");  // Nothing comes before the first page.
  game.Look("intro_first_page");
  for (int page = 0; page < 3; ++page) {
    // The titles are two ids apart: 25502, 25504 and 25506 for the three pages.
    EXPECT_TRUE(game.ui.Sees(Text(25502 + 2 * page)));
    EXPECT_TRUE(game.ui.Find("Dots")->Child(page).Child(1).IsActive());
    EXPECT_TRUE(game.ui.Sees("Previous"));
    EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
    game.Press("Next");
  }
  EXPECT_FALSE(game.ui.Sees("Next") || game.ui.Sees("Dots"));
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
  game.Press("Start");
  EXPECT_EQ(game.ui.TextOf("SongName"), "Ode to Joy");
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());

  const Ref<UIFirstUse> screen = ui::UIHost::Instance()->GetHandler<UIFirstUse>();
  game.ui.Tap("Play");
  // Called a second time on purpose, right after the tap. The song must still be counted once, as
  // the event count and "song_click" show further down.
  screen->PlaySong();
  EXPECT_EQ(Session().song->ID, 1);
  EXPECT_TRUE(progression::DailyPopupController::Instance()->isFirstSession);
  EXPECT_EQ(Session().itemSource, "tutorial");
  EXPECT_EQ(Session().difficulty, SONG_DIFFICULTY::EASY);
  EXPECT_EQ(telemetry::AnalyticService::Instance()->CurrentSongPlacement, "first_scene");
  EXPECT_TRUE(game.host.StepUntil([] { return Scene::Name() == "MainGame"; }));
  for (const char* event : {"FN_Start_Onboarding", "FN_Subscription_Intro_01", "FN_Subscription_Intro_02",
                            "FN_Subscription_Intro_03", "FN_Song_Click_Tutorial"}) {
    EXPECT_EQ(game.EventCount(event), 1) << event;
  }
  // The closing page is the fourth, but it reports no event of its own.
  EXPECT_EQ(game.EventCount("FN_Subscription_Intro_04"), 0);
  EXPECT_EQ(Preferences::GetInt("song_click"), 1);
}

TEST(FirstUse, PlayLetsGoOfTheArtThatOnlyTheIntroHeld) {
  FirstRun game(InAbTest("AB_TEST_CHOOSE_ARTIST", "0:ChooseArtist"));
  // The picker loads every cover; no template shows this one.
  const std::weak_ptr<Sprite> cover = Sprite::Find("AlbumCover/artist_grieg");
  // Weak pointers watch the sprites without keeping them loaded; a shared one here would defeat
  // the test.
  const std::weak_ptr<Sprite> keys = Sprite::Find("Intro/keys");
  // Had the cover not been loaded at all, the check after PlaySong would pass without proving
  // anything.
  ASSERT_FALSE(cover.expired());
  ui::UIHost::Instance()->GetHandler<UIFirstUse>()->PlaySong();
  game.host.Step(3);
  EXPECT_TRUE(cover.expired());
  EXPECT_FALSE(keys.expired()) << "the screen still shows it";
}

TEST(FirstUse, BackClosesOnlyTheLastPageAndThenAsksToQuit) {
  FirstRun game;
  // With this value Start would open the sign-in prompt, as the last test shows. Leaving the last
  // page by Back must not.
  RemoteConfigs().ULS = 3;
  const auto back = [&] {
    game.host.PressKey(Key::Back);
    game.host.Advance(0.6f);
  };
  // On the first page Back does nothing. It works only after three turns have reached the last
  // page, and once more after that asks to quit.
  back();
  EXPECT_TRUE(game.ui.CanTap("Next"));
  for (int page = 0; page < 3; ++page) game.Press("Next");
  back();
  EXPECT_TRUE(game.ui.CanTap("Play")) << "with no sign-in prompt over it";
  back();
  EXPECT_TRUE(ui::UIHost::Instance()->IsShowingDialog("UIPopupDialog"));
}

TEST(FirstUse, ShowsItsVariantsAndPlaysAtMediumWithoutDifficulties) {
  FirstRun game;
  Configs().EnableCdTut = Configs().EnablePolishTut = Configs().EnableABOnlineBattle = true;
  RemoteConfigs().levelbot = 0;
  ShowAgain(game);
  CloseIntro(game);
  // The intro has been shown twice by now, by FirstRun and by ShowAgain, yet its first page is
  // reported once.
  EXPECT_EQ(game.EventCount("FN_Subscription_Intro_01"), 1) << "once on a device";

  EXPECT_TRUE(game.ui.Sees(Text(7004)) && game.ui.Sees(Text(7005)) && game.ui.Sees("Rivals") && game.ui.Sees("Ring"));
  EXPECT_FALSE(game.ui.Sees("Record"));
  EXPECT_EQ(game.ui.Find("Sleeve")->WorldPosition(), game.ui.Find("Ring")->WorldPosition());
  EXPECT_EQ(game.ui.Find("SongName")->Get<Label>()->Layout().FontSize(), 110);
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
  game.Look("first_use_variants");
  game.ui.Tap("Play");
  EXPECT_EQ(Session().difficulty, SONG_DIFFICULTY::MEDIUM);
}

TEST(FirstUse, WithoutAFirstSongSaysSoAndStartsNothing) {
  FirstRun game;
  // No song has this id, so the screen shows an error in place of the title, and Play must leave
  // the scene at Home.
  Configs().idsongfirst = 4040;
  ShowAgain(game);
  CloseIntro(game);
  EXPECT_EQ(game.ui.TextOf("SongName"), "Error! missing first song data");
  game.Press("Play");
  EXPECT_EQ(Scene::Name(), "Home");
}

TEST(Intro, AFlingTurnsOnePageAndASlowReleaseSettlesBack) {
  FirstRun game;
  const Ref<RecyclingList> pager = game.ui.Find("Pager")->Get<RecyclingList>();
  // The swipes follow one another, each starting from the page the last one left. The first pulls
  // back from page 0 and stays there; -200 and -700 both turn a single page, so distance does not
  // skip pages.
  const struct {
    float distance;
    int page;
  } swipes[] = {{200, 0}, {-200, 1}, {-700, 2}, {200, 1}, {700, 0}};
  for (const auto& [distance, page] : swipes) {
    game.Swipe("Pager", distance);
    EXPECT_EQ(pager->NearestIndex(), page) << distance;
    EXPECT_NEAR(pager->CornerInViewport(*pager->ShownItem(page)).x, 0, 1);
  }
  EXPECT_FALSE(ScriptedDevice::Current().vibrations.empty());

  game.host.Press({500, 500});
  game.host.Step();
  game.host.Move({350, 500});
  // Holding still for half a second before letting go takes the speed out of the drag, so the 150
  // moved are not enough to turn the page.
  game.host.Advance(0.5f);
  game.host.Release({350, 500});
  game.host.Advance(0.8f);
  EXPECT_EQ(pager->NearestIndex(), 0);
}

TEST(Intro, EachPageBringsItsMusicAndTheLastKeepsIt) {
  FirstRun game;
  // Four pages but three pieces: the closing page goes on with the third one's music.
  for (const char* clip : {"pageMusic1", "pageMusic2", "pageMusic3", "pageMusic3"}) {
    EXPECT_EQ(Music(game, "PageMusic").Clip(), AudioClip::Load(fmt::format("Sounds/{}.ogg", clip)));
    // IsPlaying alone would also hold for silence, so the sound that really comes out is measured.
    EXPECT_GT(test::Listen(game.host, 1).Rms(), 0.005f) << clip;
    EXPECT_TRUE(Music(game, "PageMusic").IsPlaying());
    if (!game.Intro().IsLastPage()) game.Press("Next");
  }
  game.Press("Start");
  EXPECT_FALSE(Music(game, "PageMusic").IsPlaying());
}

TEST(Intro, OnePieceOfMusicReplacesThoseOfThePagesInItsTest) {
  FirstRun game(InAbTest("AB_TEST_INTRO_BGM"));
  // The one piece must carry on across a page turn, with the pages' own source silent.
  game.Press("Next");
  EXPECT_TRUE(Music(game, "IntroMusic").IsPlaying());
  EXPECT_FALSE(Music(game, "PageMusic").IsPlaying());
}

TEST(Intro, TheShorterTextsGoOnTheFirstTwoPagesButNotOnTheBattlePage) {
  FirstRun game(InAbTest("AB_TEST_OPTIMIZE_INTRO", "0"));
  // The first two pairs are the shorter texts; the third page keeps its usual 25506 and 25507.
  for (const auto& [title, line] : {std::pair(1002, 1003), {1006, 1007}, {25506, 25507}}) {
    EXPECT_TRUE(game.ui.Sees(Text(title)) && game.ui.Sees(Text(line))) << title;
    EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
    game.Look(fmt::format("intro_{}", title));
    game.Press("Next");
  }
  // With online battle on, the second page is the battle page and shows its usual 25504 instead of
  // the shorter text.
  Configs().EnableABOnlineBattle = true;
  ShowAgain(game);
  game.Press("Next");
  EXPECT_TRUE(game.ui.Sees(Text(25504)));
}

TEST(Intro, AnyPageListEndsInTheClosingPage) {
  // The part before the first colon is not a page. After it, unknown and empty names are dropped,
  // so "x:Nowhere::Page2:ChooseArtist" leaves Page2 and ChooseArtist, and the closing page is
  // added unless already listed. In these cases "0" replaces the usual pages, while "2" puts its
  // own in front, so Page3 appears twice.
  const struct {
    const char *test, *data, *pages;
  } cases[] = {
      {"AB_TEST_CHOOSE_ARTIST", "", "Page1 Page2 Page3 ClosingPage"},
      {"AB_TEST_CHOOSE_ARTIST", "x:Nowhere::Page2:ChooseArtist", "Page2 ChooseArtist ClosingPage"},
      {"AB_TEST_OPTIMIZE_INTRO", "0:ChooseArtist:ClosingPage", "ChooseArtist ClosingPage"},
      {"AB_TEST_OPTIMIZE_INTRO", "2:Page3", "Page3 Page1 Page2 Page3 ClosingPage"},
  };
  for (const auto& [abTest, data, pages] : cases) {
    // An A/B test is given at the start of a game, so each case needs a first run of its own.
    test::InOwnProcess([&] {
      FirstRun game(InAbTest(abTest, data));
      EXPECT_EQ(fmt::format("{}", fmt::join(game.Intro().pages, " ")), pages);
      CloseIntro(game);
      EXPECT_TRUE(game.ui.CanTap("Play")) << data;
    });
  }
}

TEST(Intro, ItsLimitTestHidesTheNamedPages) {
  FirstRun game(InAbTest("AB_TEST_LIMIT_INTRO_CATALOG", "Page2:Page9"));
  game.Intro().CheckAbTestHideIntroPage();
  // Page2 goes and the unknown Page9 is ignored. The dots must follow, from four pages to three.
  EXPECT_THAT(game.Intro().pages, ElementsAre("Page1", "Page3", "ClosingPage"));
  game.Settle();
  EXPECT_EQ(game.ui.Find("Dots")->ChildCount(), 3);
}

TEST(Intro, ClosingOpensTheSignInPromptWhereConfigured) {
  FirstRun game;
  // Set after the intro is on screen and still effective, because it is read when the intro
  // closes.
  RemoteConfigs().ULS = 3;
  CloseIntro(game);
  EXPECT_TRUE(ui::UIHost::Instance()->IsShowingDialog("UIRecommendLoginFacebook"));
}

}  // namespace
}  // namespace tessaly::home
