/*
 * Drives the home screen with taps, typed text and keys, and checks its tabs, top bar, search,
 * floating buttons and instrument choice. Results are read off the node tree, the player's record,
 * the analytics reports and the stored preferences. The base fixture's Open switches tabs and
 * waits, and the search and instrument fixtures build on it with helpers of their own. Where a
 * test writes to the record or the tables directly, it announces the change on the message bus or
 * rebuilds the screen before it looks.
 */
#include "core/localization/localization_manager.h"
#include "core/util/vel_helpers.h"
#include "home/home_fixture.h"
#include "platform/storage/preferences.h"
#include "platform/web/web.h"
#include "songs/catalog/instrument_config_model.h"
#include "songs/level/level_data_model.h"
#include "support/screenshot.h"
#include "telemetry/analytic_service.h"
#include "ui/widgets/anim_scrollview_horizontal.h"

namespace tessaly::home {
namespace {

using Layout = UIMainMenu::Layout;

class MainMenu : public HomeTest {
 protected:
  // Waits after the tap, so that the checks meet the panels after the change and not during it.
  void Open(const std::string& tab) {
    ui.Tap(tab + "Tab/Button");
    Wait();
  }

  static std::string Placement() { return telemetry::AnalyticService::Instance()->CurrentSongPlacement; }
  // Signed distance along x; near 0 means that the bar stands under the tab.
  float BarOffsetFrom(std::string_view tab) {
    return ui.Find("ActiveBar")->WorldPosition().x - ui.Find(tab)->WorldPosition().x;
  }
};

TEST_F(MainMenu, ShowsOneLayoutAtATimeAndBackLeadsToTheSongs) {
  // The tab to open, something to tap that proves its panel is up, the placement expected in the
  // analytics, and the tab that the bar stands under. For Battle the bar is expected under
  // SearchTab, where the step before has put it.
  const std::tuple<const char*, const char*, const char*, const char*> steps[] = {
      {"Instrument", "Marimba", "songlist", "InstrumentTab"},
      {"Search", "SearchField", "search", "SearchTab"},
      {"Battle", "Quick match", "battle", "SearchTab"}};
  for (const auto& [tab, landmark, placement, underBar] : steps) {
    Open(tab);
    EXPECT_TRUE(ui.CanTap(landmark)) << tab;
    // POPULAR belongs to the song list, so seeing it would mean that two layouts show at once.
    EXPECT_FALSE(ui.Sees("POPULAR"));
    EXPECT_EQ(Placement(), placement);
    EXPECT_NEAR(BarOffsetFrom(underBar), 0, 0.1);
    EXPECT_TRUE(ui.Sees("ActiveBar/Line")) << tab;
    EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
  }
  // Battle was opened once in the loop, and that visit has to give exactly one report.
  EXPECT_EQ(Reported("onlmode_open"), 1);

  // With the web offline, the custom match ends in a dialog that OK closes, yet the click still
  // has to be counted.
  Web::SetOffline(true);
  ui.Tap("Custom match");
  ui.Tap("OK");
  game.Settle();
  EXPECT_EQ(Reported("custommatch_click"), 1);

  // The first Back goes from the battle panel to the song list and must not ask about leaving. The
  // second, pressed on the song list, does ask.
  host.PressKey(Key::Back);
  Wait();
  EXPECT_TRUE(ui.CanTap("Play"));
  EXPECT_FALSE(ui.Sees("LEAVE THE GAME?"));
  host.PressKey(Key::Back);
  EXPECT_TRUE(ui.WaitFor("LEAVE THE GAME?"));
}

TEST_F(MainMenu, ATabGivesTheOtherPanelsTheSidesTheyLeaveForNextTime) {
  // Where each panel is or is headed, and the side that it leaves for next.
  using Places = std::map<std::string, std::string>;
  // The key is the name of the node above the sliding component. A value of CENTER>LEFT is a panel
  // in view that will leave to the left.
  const auto places = [] {
    Places where;
    for (const auto& anim : Scene::FindComponents<ui::AnimScrollviewHorizontal>(Search::All)) {
      where[anim->GetNode().Parent()->Name()] =
          fmt::format("{}>{}", EnumName(anim->posCacheType), EnumName(anim->swichType));
    }
    return where;
  };
  // The tabs are opened in this order on one screen, so a row depends on those before it. SongList
  // is opened twice with different results: in the second step it is CENTER>RIGHT, but the search
  // of the third step sends it right and hands it LEFT, so in the fifth step it is CENTER>LEFT and
  // in the sixth it leaves to the left.
  const std::pair<const char*, Places> steps[] = {
      {"Instrument", {{"Instruments", "CENTER>LEFT"}, {"SongList", "RIGHT>RIGHT"}, {"Search", "RIGHT>RIGHT"}}},
      {"SongList", {{"Instruments", "LEFT>LEFT"}, {"SongList", "CENTER>RIGHT"}, {"Search", "RIGHT>RIGHT"}}},
      // The songs leave for the side that the instruments gave them; the search gives them the left for next time.
      {"Search", {{"Instruments", "LEFT>LEFT"}, {"SongList", "RIGHT>LEFT"}, {"Search", "CENTER>RIGHT"}}},
      {"Battle", {{"Instruments", "LEFT>LEFT"}, {"SongList", "RIGHT>LEFT"}, {"Search", "RIGHT>RIGHT"}}},
      {"SongList", {{"Instruments", "LEFT>LEFT"}, {"SongList", "CENTER>LEFT"}, {"Search", "RIGHT>RIGHT"}}},
      {"Search", {{"Instruments", "LEFT>LEFT"}, {"SongList", "LEFT>LEFT"}, {"Search", "CENTER>RIGHT"}}},
  };
  for (int step = 0; const auto& [tab, expected] : steps) {
    Open(tab);
    // The number keeps the pictures apart, since SongList and Search occur twice.
    test::Screenshot(host, fmt::format("home_tab_{}_{}", ++step, tab));
    Places seen = places();
    // extract takes the Battle entry out of the map as it reads it. This has to come before the
    // comparison below, whose expected maps list the other three panels and would not match a map
    // of four.
    EXPECT_EQ(seen.extract("Battle").mapped(), std::string(tab) == "Battle" ? "CENTER>RIGHT" : "RIGHT>RIGHT") << tab;
    EXPECT_EQ(seen, expected) << tab;
  }
}

TEST_F(MainMenu, KeepsItsLayoutAndAFirstShowStartsOnTheOneThatItNames) {
  Open("Instrument");
  // Hiding does not destroy the screen, so a show without arguments has to bring back the layout
  // it had.
  ui::UIHost::Instance()->HideScreen<UIMainMenu>();
  Wait();
  ui::UIHost::Instance()->ShowScreen<UIMainMenu>();
  Wait();
  EXPECT_TRUE(ui.CanTap("Marimba"));

  // Destroying the screen makes the next show a first one, which starts on the layout passed
  // along. The tab opened after that checks that the other layouts can still be reached.
  ui::UIHost::Instance()->DestroyUI<UIMainMenu>();
  ui::UIHost::Instance()->ShowScreen<UIMainMenu>({Layout::Instrument});
  Wait();
  EXPECT_TRUE(ui.CanTap("Marimba"));
  Open("SongList");
  EXPECT_TRUE(ui.CanTap("Play"));
}

TEST_F(MainMenu, TheTopBarShortensABalanceThatHasNoRoomInItsPill) {
  // Coins, diamonds and level, then the text expected for each. A shortened number is cut and not
  // rounded: 88'888'888 becomes 88M, not 89M, and 2'147'483'647, the largest 32-bit int, becomes
  // 2B. 999 and 888 stay whole.
  const std::tuple<int, int, int, const char*, const char*, const char*> kBalances[] = {
      {999, 999, 88, "999", "999", "88"},
      {123'456, 12'345, 88, "123K", "12K", "88"},
      {88'888'888, 8'888'888, 88, "88M", "8M", "88"},
      {2'147'483'647, 2'147'483'647, 888, "2B", "2B", "888"},
  };
  for (const auto& [coins, diamonds, level, coinText, diamondText, levelText] : kBalances) {
    Record().coin = coins;
    Record().ruby = diamonds;
    Record().level = Record().life = level;
    // The record was written directly, so this message is what tells the bar about the new
    // numbers.
    Announce(MessageBusType::AllSongDataChanged);
    EXPECT_EQ(ui.TextOf("TopBar/Coins"), coinText);
    EXPECT_EQ(ui.TextOf("TopBar/Diamonds"), diamondText);
    EXPECT_EQ(ui.TextOf("TopBar/Lives"), levelText);
    EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty()) << coins;
    test::Screenshot(host, fmt::format("top_bar_{}", coins));
  }
}

TEST_F(MainMenu, ALanguageChangeRelabelsEverything) {
  using core::LocalizationManager;
  // Taken before the switch: these are the words that must be gone after it.
  const std::vector<std::string> english = ui.Texts(&Menu().GetNode());
  LocalizationManager::ChangeIndexLocal(*LocalizationManager::FindLanguage("Vietnamese"));
  host.Step(3);

  // Titles and authors are names and not labels, so they may stay as they are in another language.
  const auto isSongsOwn = [](const std::string& text) {
    return std::ranges::any_of(Menu().catalog->allSongItems,
                               [&](const SongRow& row) { return row->SongName == text || row->Author == text; });
  };
  // Makes sure that known English labels were collected. With an empty list the loop below would
  // pass without checking a thing.
  ASSERT_THAT(english, testing::IsSupersetOf({"POPULAR", "PLAY", "Level 1", "Songs"}));
  for (const std::string& text : english) {
    // Also skips texts that start with a digit or a sign, as a balance does. An empty text is
    // skipped too, because text[0] is then the terminating zero. The cast is needed since isalpha
    // is undefined for negative values, which the bytes of UTF-8 text can be where char is signed.
    if (isSongsOwn(text) || !std::isalpha(static_cast<unsigned char>(text[0]))) continue;
    EXPECT_THAT(ui.Texts(), Not(Contains(text)));
  }
}

TEST_F(MainMenu, TheFloatingButtonsStartClearOfTheRowsAndStayWhereTheyAreDragged) {
  const Ref<Node> strip = ui.Find("SongList/Strip");
  for (const char* name : {"DailyRewardButton", "DailyQuestButton"}) {
    // Clear of the rows means that the button begins at or beyond the strip's right edge; it must
    // not reach under the strip's smallest y either.
    const Rect button = ui.Find(name)->WorldRect();
    EXPECT_GE(button.min.x, strip->WorldRect().max.x) << name;
    EXPECT_GE(button.min.y, strip->WorldRect().min.y) << name;
  }

  ui.Swipe("DailyQuestButton", {-300, -600});
  Wait();
  const Vec2 place = ui.Find("DailyQuestButton")->WorldPosition();
  // The place is the one on the screen, found again by the next start's home screen.
  ui::UIHost::Instance()->DestroyUI<UIMainMenu>();
  ui::UIHost::Instance()->ShowScreen<UIMainMenu>({MenuLayout::SongList});
  game.Settle();
  Wait();
  EXPECT_NEAR(ui.Find("DailyQuestButton")->WorldPosition().x, place.x, 1);
  EXPECT_NEAR(ui.Find("DailyQuestButton")->WorldPosition().y, place.y, 1);
  // The stored string is compared exactly with the place before the restart, while the two checks
  // above allow one unit for the way back from it.
  EXPECT_EQ(Preferences::GetString("PREF_NEW_POS_DailyQuestButton"), core::VelHelpers::Vector3ToString(place));
}

TEST_F(MainMenu, SparklesUnderAFingerAndCleansUp) {
  Node& sparkles = *Menu().GetNode().Find("Touches");
  ui.Tap(*ui.Find("Coins"));
  // An assertion and not an expectation, since the next line reads the first child.
  ASSERT_EQ(sparkles.ChildCount(), 1);
  // At({0.5f, 0.5f}) is the middle of the rectangle, where the tap is expected to land; the
  // sparkle has to be less than two units from it.
  EXPECT_LT(Length(sparkles.Child(0).WorldPosition() - ui.Find("Coins")->WorldRect().At({0.5f, 0.5f})), 2);
  Wait();
  EXPECT_EQ(sparkles.ChildCount(), 0);
}

class Searching : public MainMenu {
 protected:
  // Types the query, gives the list two frames to follow and returns the titles then in view. They
  // come in the order shown, so a test can check the ranking as well as the matches.
  std::vector<std::string> Results(std::string_view query) {
    ui.Type("SearchField", query);
    host.Step(2);
    return SongsInSight();
  }
};

TEST_F(Searching, FindsSongsByPartsOfTheirWords) {
  // Hidden Night is given no priority and is added first, so its last place in the results cannot
  // come from the order of adding. Night Sky has two authors in one field, parted by a slash.
  UseSongs({{.name = "Hidden Night"},
            {.name = "Night Sky", .priority = "0", .author = "Ann/Bo"},
            {.name = "Für ÉLISE", .priority = "0", .author = "Dvořák"},
            {.name = "Midnight", .priority = "0", .type = songs::SongItemType::Hot}});
  Open("Search");
  // Letter case is ignored, beyond ASCII too, and each word of the query must be part of some word
  // of the title or the authors: KY is in Sky and bo in Bo, but night zzz fails for want of zzz.
  // The slash parts the authors, so n/b lies in no word, and a query of blanks finds nothing. For
  // igh the hot song comes first and the one without a priority last.
  const std::pair<const char*, std::vector<std::string>> cases[] = {{"igh", {"Midnight", "Night Sky", "Hidden Night"}},
                                                                    {"  KY  bo", {"Night Sky"}},
                                                                    {"ÜR éli", {"Für ÉLISE"}},
                                                                    {"ŘÁ", {"Für ÉLISE"}},
                                                                    {"night zzz", {}},
                                                                    {"n/b", {}},
                                                                    {"  ", {}}};
  for (const auto& [query, titles] : cases) {
    EXPECT_EQ(Results(query), titles) << query;
    EXPECT_TRUE(ui.Sees("Results"));  // Empty when nothing matches, and saying nothing about it.
    EXPECT_FALSE(ui.Sees("Trending"));
  }
}

TEST_F(Searching, OffersTrendsAndReportsWhatWasSought) {
  Open("Search");
  EXPECT_EQ(Reported("Search_Open"), 1);
  // Tapping a trend searches for its words, as typing them would; clearing the field brings the
  // trends back.
  ui.Tap("Canon");
  EXPECT_THAT(SongsInSight(), ElementsAre("Canon in D"));
  EXPECT_THAT(test::EventParameters("Search_Trend_Click"), HasSubstr(R"("trend_text":"Canon")"));
  ui.Tap("ClearSearch");
  EXPECT_TRUE(ui.Sees("Trending"));

  // The letter takes two bytes in UTF-8, so this grows to 89 characters. With one more, at 90, the
  // text is still reported; with two more, at 91, a fixed message goes out instead.
  std::string longest;
  while (longest.size() < 2 * 89) longest += "é";
  // Runs of other characters are reported as one space: in the first text the ü, the comma with
  // its blank, and the exclamation mark each become one. The 89 accented letters shrink to a
  // single space, yet the length is judged before that, or the third text would be short enough to
  // send.
  const std::pair<std::string, const char*> reports[] = {
      {"Für, Elise!", "F r Elise "}, {longest + "a", " a"}, {longest + "ab", "Search Text is too long to send"}};
  for (const auto& [typed, reported] : reports) {
    Results(typed);
    host.PressKey(Key::Enter);
    EXPECT_THAT(test::EventParameters("Search_InputBox_Result"),
                HasSubstr(fmt::format(R"("search_text":"{}")", reported)));
  }
}

class Instruments : public MainMenu {
 protected:
  /// "none" while it is hidden.
  std::string Badge() {
    // An empty text is a different answer from none: it is the badge shown without a number, which
    // stands for one new instrument.
    const Ref<Node> badge = ui.Find("NewInstruments");
    return badge ? badge->GetInChildren<Label>()->Text() : "none";
  }

  void Choose(std::string_view name) {
    ui.Tap(name);
    host.Step(3);
  }

  // Compares the sprite on show with the one loaded by name, so it relies on two loads of one name
  // comparing equal.
  bool TopBarShows(const std::string& icon) {
    return ui.Find("ChosenInstrument")->Child(0).Get<Image>()->sprite == Sprite::Load("Images/" + icon);
  }
};

TEST_F(Instruments, OpenWithTheLevelAndCountAsNewUntilTried) {
  Open("Instrument");
  // Guitar is still locked at the starting level, so the tap must leave both the choice and the
  // badge alone.
  Choose("Guitar");
  EXPECT_EQ(Record().instrumentNameSelected, "Piano");
  EXPECT_EQ(Badge(), "none");

  SetLevel(2);
  EXPECT_EQ(Badge(), "");
  SetLevel(7);
  EXPECT_EQ(Badge(), "3");

  // From three new instruments, trying Harp leaves 2 and trying Guitar leaves one, shown without a
  // number. Going back to Harp changes the choice but not the count, and Marimba, the last one,
  // takes the badge away.
  for (const auto& [name, badge] : {std::pair{"Harp", "2"}, {"Guitar", ""}, {"Harp", ""}, {"Marimba", "none"}}) {
    Choose(name);
    EXPECT_EQ(Record().instrumentNameSelected, name);
    EXPECT_EQ(Badge(), badge);
    EXPECT_EQ(std::ranges::count(ui.Texts(), "In use"), 1);
  }
  EXPECT_TRUE(TopBarShows("icon_marimba"));
}

TEST_F(Instruments, TheChosenOneSoundsInTheNextSong) {
  state::RemoteConfigs().levelbot = 0;
  SetLevel(4);
  Open("Instrument");
  Choose("Harp");
  Open("SongList");
  ui.Tap(ButtonOf(1, "Play"));
  // The level is made some frames after the tap, so the condition tests the pointer before it
  // looks at the data. This is an assertion because the lines below use the level without testing
  // it again.
  ASSERT_TRUE(host.StepUntil([] { return Tables().sessionLevel && !Tables().sessionLevel->playbackData.empty(); }));
  host.Advance(3);

  const songs::SampleList samples = Tables().sessionLevel->GetAllSoundNameList();
  EXPECT_THAT(samples, Contains(testing::Field(&songs::Sample::path, testing::StartsWith("Harp/"))));
  EXPECT_FALSE(Tables().sessionLevel->IsOfflineMode);
}

TEST_F(Instruments, ALockedChoiceGivesWayToTheFirst) {
  // Written before the rebuild, so that the new screen starts with Harp as a choice made earlier.
  Record().level = 7;
  Record().instrumentNameSelected = "Harp";
  Rebuild();
  EXPECT_TRUE(TopBarShows("icon_harp"));
  EXPECT_EQ(Badge(), "3");

  // At level 1 Harp is locked again. The announcement has to move the choice in the record and not
  // merely the icon.
  Record().level = 1;
  Announce(MessageBusType::AllSongDataChanged);
  EXPECT_EQ(Record().instrumentNameSelected, "Piano");
  EXPECT_TRUE(TopBarShows("icon_piano"));

  // The fallback may be a row that the level has not reached yet; reaching it keeps the choice.
  Tables().InstrumentConfig->GetInstrumentData("Piano")->LevelUnlock = 2;
  Announce(MessageBusType::AllSongDataChanged);
  SetLevel(2);
  Open("Instrument");
  EXPECT_EQ(std::ranges::count(ui.Texts(), "In use"), 1);

  // With no rows left in the table there is nothing to count as new, and the badge has to go.
  Tables().InstrumentConfig->Clear();
  Announce(MessageBusType::AllSongDataChanged);
  EXPECT_EQ(Badge(), "none");
}

}  // namespace
}  // namespace tessaly::home
