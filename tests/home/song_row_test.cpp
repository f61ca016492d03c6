/*
 * Checks what a song's row offers and where its buttons lead: prices, trials, gifts, favourites,
 * the leaderboard, and the start of a game with the right difficulty and source. The tests press
 * buttons, or call the row's methods directly, and then read the player's record, the session, the
 * reported events and the scenes loaded. Song numbers refer to the shipped catalog, except in the
 * event test, which puts in a song of its own. A balance or setting has to be in place before the
 * tap that depends on it.
 */
#include "home/home_fixture.h"
#include "platform/storage/preferences.h"

namespace tessaly::home {
namespace {

using state::SONG_DIFFICULTY;

// Songs of the shipped catalog.
constexpr int kFree = 5, kByLevel = 6, kForCoins = 7, kTrial = 9, kBonus = 11, kForDiamonds = 13;

class SongRowTest : public HomeTest {
 protected:
  // Notes each scene as it is loaded, so that a test can tell not only that a game started but
  // also that it started once.
  SongRowTest() {
    Scene::Loaded().Add(&listener, [this](const std::string& name) { scenes.push_back(name); });
  }

  // There is no wait between the taps, so the second one meets whatever the first has left in that
  // place.
  void DoubleTap(const Node& node) {
    ui.Tap(node);
    ui.Tap(node);
  }

  Object listener;
  std::vector<std::string> scenes;
};

TEST_F(SongRowTest, OffersExactlyTheButtonThatFitsTheSong) {
  // Song 6 names the level that opens it, and songs 7 and 13 show their price in coins and
  // diamonds. ElementsAre with a single text also rules out a second button beside the right one.
  const std::pair<int, const char*> cases[] = {{kFree, "PLAY"}, {kByLevel, "Lv 2"}, {kForCoins, "x300"},
                                               {kTrial, "TRY"}, {kBonus, "GIFT"},   {kForDiamonds, "x20"}};
  for (const auto& [song, text] : cases) EXPECT_THAT(ui.Texts(Reveal(song).Find("Action")), ElementsAre(text));

  ui.Tap(ButtonOf(kBonus, "Gift"));
  Wait();
  EXPECT_TRUE(ui::UIHost::Instance()->IsShowingDialog("UIDailyReward"));
}

TEST_F(SongRowTest, SellsAtExactlyTheBalanceAndOnlyOnce) {
  state::RemoteConfigs().levelbot = 4;  // The play button that takes the price's place then does nothing.
  // The pointer lets one loop work on either balance. At a price of 300, 299 coins are refused and
  // stay 299, while 300 coins buy the song and leave 0.
  const std::tuple<int, int*, int, const char*> cases[] = {{kForCoins, &Record().coin, 300, "Not enough coins"},
                                                           {kForDiamonds, &Record().ruby, 20, "Not enough diamonds"}};
  for (const auto& [song, balance, price, refusal] : cases) {
    *balance = price - 1;
    ui.Tap(ButtonOf(song, "Buy"));
    EXPECT_TRUE(ui.WaitFor(refusal));
    ui.Tap("OK");
    game.Settle();
    EXPECT_EQ(*balance, price - 1);
    EXPECT_TRUE(Row(song).IsLock);

    *balance = price;
    // The first tap spends the whole balance, so the second must neither charge again nor bring up
    // the refusal.
    DoubleTap(ButtonOf(song, "Buy"));
    Wait();
    EXPECT_EQ(*balance, 0);
    EXPECT_FALSE(ui.Sees(refusal));
    EXPECT_FALSE(Player().CheckSongIsLock(song));
    ButtonOf(song, "Play");
  }
  EXPECT_EQ(ui.TextOf("TopBar/Coins"), "0");
  EXPECT_EQ(Preferences::GetInt("song_buy"), 4);
  EXPECT_THAT(scenes, IsEmpty());
}

TEST_F(SongRowTest, ADoubleTapStartsTheSongOnceAndTheListComesBackToIt) {
  state::RemoteConfigs().levelbot = 0;
  // Read before the song is played; on the way back the count has to be one lower.
  const int newSongs = std::stoi(ui.TextOf("NewSongs"));
  ui.Tap("TOP CHART");
  Wait();
  // The row is reached from its title, because other rows have a button of the same name.
  DoubleTap(*ui.Find("Jingle Bells")->Parent()->Find("Play"));
  Wait();
  ASSERT_THAT(scenes, ElementsAre("MainGame"));
  EXPECT_EQ(state::Session().difficulty, SONG_DIFFICULTY::ENDLESS);
  EXPECT_EQ(Reported("song_click"), 1);
  EXPECT_THAT(test::EventParameters("song_click"), HasSubstr(R"("ep_location":"song_list")"));

  // The hidden screen hears the game scene's bus too.
  Player().SetPlayerSong({.id = 4, .score = 50, .isLock = false, .difficultyStar = {2, 0, 0, 0}});
  Announce(MessageBusType::SongDataChanged, 4);
  // Moves the pager off the chart while the screen is hidden, so that being back on tab 2 with
  // Jingle Bells on top must come from the return itself.
  Pager().JumpToIndex(0);
  ui::UIHost::Instance()->LoadEngineScene("Home", "UIMainMenu");
  ASSERT_TRUE(game.WaitForScreen("UIMainMenu"));
  Wait();
  EXPECT_EQ(SongsInSight().at(0), "Jingle Bells");
  EXPECT_EQ(Pager().CurrentTab(), 2);
  EXPECT_EQ(Row(4).DifficultyStar[0], 2);
  EXPECT_EQ(ui.TextOf("NewSongs"), std::to_string(newSongs - 1));
}

TEST_F(SongRowTest, ATrialSongCostsAVideoAndThenAsksForTheDifficulty) {
  state::Configs().EnableWatch1Video = true;
  // Kept for the last check: the trial is paid for with the video, so the diamonds must not
  // change.
  const int diamonds = Record().ruby;
  ui.Tap(ButtonOf(kTrial, "Try"));
  Pager().JumpToIndex(40);  // The view goes to another song meanwhile.
  WatchVideo();
  ui.Tap("UIChooseLevelPopup/Medium");
  // The game scene may take some frames to load after the difficulty is picked, and the session is
  // read after that.
  ASSERT_TRUE(host.StepUntil([&] { return !scenes.empty(); }, 3));

  EXPECT_EQ(state::Session().song->ID, kTrial);
  EXPECT_EQ(state::Session().difficulty, SONG_DIFFICULTY::MEDIUM);
  EXPECT_EQ(state::Session().itemSource, "trial_mode");
  EXPECT_FALSE(Player().CheckSongIsLock(kTrial));
  EXPECT_EQ(Record().ruby, diamonds);
}

TEST_F(SongRowTest, ALevelUpContextStartsAtMediumWithoutADialog) {
  // Called directly, without the level-up popup. This path settles on medium and the source
  // levelup by itself, so the scene loads with nothing further to tap.
  Reveal(kFree).Get<SongModule>()->OnClickPlayButtonAtLevelUpPopup();
  host.Step(3);
  EXPECT_THAT(scenes, ElementsAre("MainGame"));
  EXPECT_EQ(state::Session().difficulty, SONG_DIFFICULTY::MEDIUM);
  EXPECT_EQ(state::Session().itemSource, "levelup");
}

TEST_F(SongRowTest, TheDifficultyCallbacksStartTheSongTheyAreGiven) {
  using Start = void (SongModule::*)(const Values&) const;
  const std::pair<Start, const char*> callbacks[] = {{&SongModule::ChooseLevelCallBack, "song_list"},
                                                     {&SongModule::ChooseLevelTrialCallBack, "trial_mode"}};
  for (const auto& [callback, source] : callbacks) {
    const progression::Song song = progression::FindSong(kForCoins);
    // The row belongs to song 5 while the values name song 7, so the checks tell whether the
    // callback starts the song it is handed or its row's own.
    SongModule& row = *Reveal(kFree).Get<SongModule>();
    (row.*callback)({song, SONG_DIFFICULTY::HARD});
    ASSERT_TRUE(host.StepUntil([&] { return !scenes.empty(); }, 3));
    EXPECT_EQ(state::Session().song->ID, kForCoins);
    EXPECT_EQ(state::Session().difficulty, SONG_DIFFICULTY::HARD);
    EXPECT_EQ(state::Session().itemSource, source);
    scenes.clear();
    ui::UIHost::Instance()->LoadEngineScene("Home", "UIMainMenu");
    ASSERT_TRUE(game.WaitForScreen("UIMainMenu"));
    Wait();
  }
}

TEST_F(SongRowTest, ItsRankOpensTheSongsLeaderboard) {
  Reveal(kFree).Get<SongModule>()->OnMySongRankingButtonClicked();
  Wait();
  ASSERT_TRUE(ui::UIHost::Instance()->IsShowingDialog("UISongLeaderBoardPopup"));
  EXPECT_EQ(ui.TextOf("UISongLeaderBoardPopup/Title"), Row(kFree).SongName);
}

TEST_F(SongRowTest, AnEventSongIsNotForSale) {
  state::Configs().EnableABEventSaga = true;
  // The price of 1000 diamonds is there to be ignored: with the saga switched on the row shows
  // Gift, and tapping it is reported as entering the map.
  UseSongs({{.ID = 50, .priority = "0", .diamondUnlock = 1000}});
  ui.Tap(ButtonOf(50, "Gift"));
  EXPECT_EQ(Reported("Saga_Map_Enter"), 1);
  EXPECT_FALSE(ui.Sees("x1000"));
}

TEST_F(SongRowTest, SaysSoWhenItsSongHasLeftTheCatalog) {
  // Found while the song is still in the catalog. The row outlasts the song, and the tap then has
  // to end in a message that still names it.
  Node& play = ButtonOf(kFree, "Play");
  std::erase(Tables().songData->songList, Tables().songData->GetSongDataModel(kFree));
  ui.Tap(play);
  EXPECT_TRUE(ui.WaitFor("Greensleeves is not available right now."));
}

TEST_F(SongRowTest, MarksAFavouriteWithoutOpeningIt) {
  ui.Tap(ButtonOf(kForCoins, "Like"));
  host.Step(3);
  // Liking a locked song must not unlock it, hence the two flags together.
  EXPECT_TRUE(Row(kForCoins).IsFavorite && Row(kForCoins).IsLock);
  ui.Tap(ButtonOf(kForCoins, "Unlike"));
  host.Step(3);
  EXPECT_FALSE(Player().GetPlayerSongData(kForCoins)->isFavourite);

  // On song 5 the same click is expected to end in one logged error that carries the song's
  // number.
  Reveal(kFree).Get<SongModule>()->OnClickFavoriteButton();
  EXPECT_EQ(game.log.TakeErrors("could not find songData with ID = 5"), 1);
}

TEST_F(SongRowTest, ReportsEachSongInSightOncePerVisit) {
  const int inSight = Reported("song_impression");
  EXPECT_EQ(inSight, std::ssize(SongsInSight()));
  EXPECT_THAT(test::EventParameters("song_impression"), HasSubstr("POPULAR"));

  const auto thereAndBack = [&] {
    // Scrolls five notches away and nine back; the surplus lets the way back end at the edge of
    // the list.
    for (const float notches : {-5.f, 9.f}) {
      ui.Wheel("Pager", notches);
      Wait();
    }
    return Reported("song_impression");
  };
  const int afterScrolling = thereAndBack();
  EXPECT_GT(afterScrolling, inSight);
  // The second round passes the same songs, already reported in this visit, so the count stands
  // still.
  EXPECT_EQ(thereAndBack(), afterScrolling);

  ui::UIHost::Instance()->HideScreen<UIMainMenu>();
  Wait();
  ui::UIHost::Instance()->ShowScreen<UIMainMenu>();
  Wait();
  // Hiding and showing the screen begins a new visit, in which the songs in sight are reported
  // once more.
  EXPECT_EQ(Reported("song_impression"), afterScrolling + inSight);
}

TEST_F(SongRowTest, TakesTheLookThatTheConfigurationAsksFor) {
  // Three settings, then the one star display that has to be active. A levelbot of 3 gives
  // ByDifficulty even with six stars switched on. The last three looks have six stars and no
  // reskin, so they yield three title heights to compare at the end.
  const std::tuple<int, bool, bool, const char*> looks[] = {{0, false, false, "StarsOrCrowns"},
                                                            {0, true, true, "SixStars"},
                                                            {0, true, false, "SixStars"},
                                                            {0, true, false, "SixStars"},
                                                            {3, true, false, "ByDifficulty"}};
  std::vector<float> titleHeights;
  for (const auto& [levelbot, sixStars, reskin, display] : looks) {
    state::RemoteConfigs().levelbot = levelbot;
    state::Configs().EnableSong6Star = sixStars;
    state::Configs().EnableReskinSongList03 = reskin;
    Rebuild();
    Node& row = Reveal(1);
    for (const Ref<Node>& stars : row.Find("Earned")->Children())
      EXPECT_EQ(stars->IsActive(), stars->Name() == display);
    // Without the reskin, these two rows have different backgrounds; with it they look the same.
    const bool alternates =
        row.Get<Image>()->gradientTo != ui.Find("Twinkle, Twinkle")->Parent()->Get<Image>()->gradientTo;
    EXPECT_EQ(alternates, !reskin);
    if (sixStars && !reskin) titleHeights.push_back(row.Find("Title")->place.position.y);
    EXPECT_THAT(ui.TextFaults(), IsEmpty());
  }
  // The screen is made again, over the same template.
  EXPECT_THAT(titleHeights, testing::Each(titleHeights.front()));
}

}  // namespace
}  // namespace tessaly::home
