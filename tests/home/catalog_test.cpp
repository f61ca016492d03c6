/*
 * Checks how the song list is built from the song tables and the player's record, and how the
 * pager moves through its tabs. Songs and other cells lie in one flat list, in which a header row
 * starts each tab, so row numbers run on across tabs. Catalog tests change the tables or the
 * record, then rebuild or announce the change, and compare the flat list or the locked songs.
 * Paging tests work on a fixed set of songs through swipes, taps and the wheel, and wait after a
 * move until the pager has settled.
 */
#include "home/home_fixture.h"
#include "home/intro/song_suggestion_controller.h"
#include "platform/base/text.h"
#include "state/ab_tests/abtest_controller.h"

namespace tessaly::home {
namespace {

class Catalog : public HomeTest {
 protected:
  /// Songs by id, headers as "|", and other cells by the first four letters of their class.
  static std::string FlatList() {
    std::vector<std::string> cells;
    for (const auto& item : Pager().songItems) {
      // The cast gives null for a cell that is not a song, and such a cell is then told by its
      // class name.
      const auto* song = dynamic_cast<const SongModel*>(item.get());
      const std::string kind = item->ClassName().substr(0, 4);
      cells.push_back(song ? std::to_string(song->SongId) : kind == "TabS" ? "|" : kind);
    }
    return Join(cells, " ");
  }

  static std::vector<int> Locked() {
    std::vector<int> ids;
    for (const SongRow& row : Menu().catalog->allSongItems) {
      if (row->IsLock) ids.push_back(row->SongId);
    }
    return ids;
  }
};

TEST_F(Catalog, PutsTheCellsBetweenTheSongsOfTheDefaultTab) {
  // A song added to the catalog takes a new id, which puts it at the end of its tabs.
  EXPECT_THAT(FlatList(), testing::AllOf(testing::StartsWith(
                                             "| 1 2 3 Rewa 4 5 Item 6 7 Rewa 8 Lead 9 10 Rewa 11 12 Ques 13 14 Rewa "
                                             "15 17 18 Rewa 19 20 21 "),
                                         testing::HasSubstr(" | 1 3 6 7 ")));
  // Steps through the first tab five rows at a time, up to the header of the second, because texts
  // are checked on the rows in sight.
  for (int row = 1; row < Pager().GetTabIndex(1); row += 5) {
    Pager().JumpToIndex(row);
    EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty()) << "from row " << row;
  }

  state::RemoteConfigs().show_facebook_login = false;
  // The setting is read while the list is built, so the cell stays until a rebuild.
  Rebuild();
  EXPECT_THAT(FlatList(), Not(HasSubstr("Lead")));
}

// A text names tabs, split by semicolons, with an optional place after "@". Tab 2 therefore holds
// song 3 at place 1, song 2 at place 3, and last song 1, which gives no place. Song 4's "1;" puts
// it in tab 1 and, through the empty piece after the semicolon, in tab 0 as well.
TEST_F(Catalog, SortsSongsIntoTabsByTheirPriorityTexts) {
  UseSongs({{.priority = "2"},
            {.priority = "2@3"},
            {.priority = "2@1;3@x"},
            {.priority = "1;"},
            {.priority = "9;-1@2;3@1@1"},
            {.priority = ""},
            {.priority = "1", .diamondUnlock = 1000},
            {.ID = 1, .name = "Twin", .priority = "1"}});

  EXPECT_EQ(FlatList(), "| 4 | 4 1 | 3 2 1 | 3 5");
  EXPECT_TRUE(game.log.Saw("names tab 9"));
  // The last song repeats id 1. That is logged once and the lookup keeps the first song's name,
  // though the repeat still adds id 1 to tab 1.
  EXPECT_EQ(game.log.TakeErrors("Duplicate key here 1"), 1);
  EXPECT_EQ(Row(1).SongName, "S1");
  EXPECT_EQ(Row(6).SearchPiority, -1);
  EXPECT_FALSE(Menu().GetSongModelFromId(7));
}

TEST_F(Catalog, OpensAtTheDefaultTabOrElseTheFirst) {
  // Each case gives the configured tab, the one expected and its first song. There is no tab 9, so
  // the pager falls back to tab 0.
  for (const auto& [configured, shown, firstSong] : {std::tuple{2, 2, "Jingle Bells"}, {9, 0, "Ode to Joy"}}) {
    Tables().songTab->defaultTab = configured;
    Rebuild();
    Wait();
    EXPECT_EQ(Pager().CurrentTab(), shown);
    EXPECT_EQ(SongsInSight().at(0), firstSong);
  }
}

TEST_F(Catalog, OpensLevelSongsInOrderAndStoresThatAtTheNextBuild) {
  Player().SetPlayerSongFavourite(1, true, true);
  UseSongs(
      {{.priority = "0", .levelUnlock = 3}, {.priority = "0", .levelUnlock = 7}, {.priority = "0", .levelUnlock = 4}});
  Player().GetPlayerSongData(1)->isLock = true;
  Announce(MessageBusType::AllSongDataChanged);
  EXPECT_TRUE(ui.Sees("Lv 3"));

  // Level 4 is enough for song 1 at level 3 and song 3 at level 4, but only the lower one opens at
  // once, and the stored lock stays as it was. The rebuild below opens song 3 too and clears the
  // stored lock of song 1.
  SetLevel(4);
  EXPECT_THAT(Locked(), ElementsAre(2, 3));
  EXPECT_FALSE(ui.Sees("Lv 3"));
  EXPECT_TRUE(Player().GetPlayerSongData(1)->isLock);

  Rebuild();
  EXPECT_THAT(Locked(), ElementsAre(2));
  EXPECT_FALSE(Player().GetPlayerSongData(1)->isLock);
}

TEST_F(Catalog, FollowsTheRecordAndKeepsFreeSongsOpen) {
  UseSongs(
      {{.priority = "0"}, {.priority = "0"}, {.priority = "0", .coinUnlock = 5}, {.priority = "0", .isTrial = true}});
  EXPECT_THAT(Tables().songData->cacheSongUnlock, ElementsAre(2));
  EXPECT_THAT(Tables().songData->cacheTrial, ElementsAre(4));

  Player().SetPlayerSong({.id = 3, .star = 3, .crown = 1, .score = 90, .isLock = false});
  // No song has the id 77, so both announcements must pass over it and still handle the ids that
  // follow.
  Announce(MessageBusType::EvtSagaSongUnlock, std::vector<int>{77, 2, 3});
  Announce(MessageBusType::SongDataChanged, 77);
  EXPECT_THAT(Locked(), ElementsAre(4));
  // Three stars and one crown count as four.
  EXPECT_EQ(Row(3).AllStar(), 4);
  EXPECT_FALSE(Row(3).IsNew);

  // As when the cloud's copy replaces the record.
  Player().RemoveSongData(3);
  Announce(MessageBusType::AllSongDataChanged);
  // Without its record song 3 is locked again, while songs 1 and 2, which cost nothing, stay open.
  EXPECT_THAT(Locked(), ElementsAre(3, 4));
  EXPECT_EQ(Row(3).Crown, 0);
  EXPECT_THAT(Tables().songData->cacheSongUnlock, ElementsAre(2));
}

TEST_F(Catalog, TakesRowsOutOfATabThatStandsForTheFavourites) {
  Tables().songTab->favoriteTab = 1;
  Player().SetPlayerSongFavourite(2, true, false);
  // All three songs name tab 1, but that tab now takes its rows from the favourites, so song 2
  // alone appears there.
  UseSongs({{.priority = "0;1"}, {.priority = "1"}, {.priority = "1;2"}});

  Announce(MessageBusType::UpdateFriendSongRanking);
  EXPECT_EQ(FlatList(), "| 1 | 2 | 3 |");
  Menu().catalog->OnFavouriteChanged(2, false);
  EXPECT_EQ(FlatList(), "| 1 | | 3 |");
  // Taking song 2 out leaves six rows, 0 to 5. Row 4 is song 3 in the third tab, and row 6 lies
  // past the end, which gives the fallback name.
  EXPECT_EQ(Pager().GetTabNameWithIdx(4), "TOP CHART");
  EXPECT_EQ(Pager().GetTabNameWithIdx(6), "songlist");
  host.Step();
  EXPECT_THAT(SongsInSight(), ElementsAre("S1", "S3"));
}

/// Four tabs of twenty songs: "S1" heads the first, "S21" the second, and so on.
class Paging : public HomeTest {
 protected:
  Paging() {
    std::vector<songs::SongDataModel> songs(80);
    for (int i = 0; i < 80; ++i) songs[i].priority = std::to_string(i / 20);
    // Songs 0 to 19 get tab 0, 20 to 39 tab 1, and so on. Ids start at 1, so the second tab begins
    // with S21.
    UseSongs(songs);
    Wait();
  }

  void Fling(float distance) {
    ui.Swipe("Pager", {distance, 0}, 0.1f);
    Wait();
  }

  /// The highlighted tab's title and the first song in sight.
  std::string Shown() { return ui.TextOf("Tabs/On/Name") + " " + SongsInSight().at(0); }
};

TEST_F(Paging, AFlingTurnsOnePageAndWrapsAround) {
  Fling(200);
  EXPECT_EQ(Shown(), "SOLO S61");
  Fling(-200);
  EXPECT_EQ(Shown(), "POPULAR S1");
  for (const char* expected : {"CLASSICS S21", "TOP CHART S41", "SOLO S61", "POPULAR S1"}) {
    // A much longer fling than the ones above must still turn a single page.
    Fling(-530);
    EXPECT_EQ(Shown(), expected);
  }

  // Moves the same way as a fling that turns the page, but over four seconds, so the pager has to
  // slide back.
  ui.Swipe("Pager", {-100, 0}, 4);
  Wait();
  EXPECT_EQ(Shown(), "POPULAR S1") << "a slow release";
}

TEST_F(Paging, ATapJumpsToTheTabUnlessThePagerIsBusy) {
  ui.Tap("TOP CHART");
  Wait();
  EXPECT_EQ(Shown(), "TOP CHART S41");
  Fling(-200);
  EXPECT_EQ(Shown(), "SOLO S61");

  // Makes the pager busy, so the tap that follows must be ignored and not carried out later.
  Pager().DelayAnimSong();
  ui.Tap("TOP CHART");
  Wait();
  EXPECT_EQ(Shown(), "SOLO S61");

  Announce(MessageBusType::TrySongSuggestion);
  Wait();
  EXPECT_EQ(Shown(), "CLASSICS S21");
  Pager().ForceDefaultTab();
  Wait();
  EXPECT_EQ(Shown(), "POPULAR S1");
}

TEST_F(Paging, TheStripMovesOnlyAsFarAsTheChosenTitleNeedsToBeWhole) {
  const Rect strip = ui.Find("SongList/Strip")->WorldRect();
  const Ref<Node> tabs = Scene::Find("SongList/Tabs");
  const float tabWidth = tabs->Child(0).Size().x;
  EXPECT_FLOAT_EQ(tabs->Size().x, tabWidth * float(tabs->ChildCount()));
  // The tabs are visited to the right and then back again, so titles can be cut off at either end
  // of the strip.
  for (const char* tab : {"CLASSICS", "TOP CHART", "SOLO", "TOP CHART", "CLASSICS", "POPULAR"}) {
    Ref<Node> title;
    for (const Ref<Node>& each : tabs->Children()) {
      if (each->GetInChildren<Label>()->Text() == tab) title = each;
    }
    ASSERT_TRUE(title) << tab;
    const Rect before = title->WorldRect();
    // Measured before the tap, with half a unit allowed for rounding, because the outcome depends
    // on where the title stood.
    const bool wasWhole = before.min.x >= strip.min.x - 0.5f && before.max.x <= strip.max.x + 0.5f;
    ui.Tap(tab);
    Wait();
    ASSERT_EQ(ui.TextOf("Tabs/On/Name"), tab);
    const Rect box = title->WorldRect();
    EXPECT_GE(box.min.x, strip.min.x - 0.5f) << tab;
    EXPECT_LE(box.max.x, strip.max.x + 0.5f) << tab;
    // A title that was whole must not move at all. One that was cut off must end flush with an
    // edge of the strip, since moving it further would be more than it needs.
    if (wasWhole) {
      EXPECT_NEAR(box.min.x, before.min.x, 0.5f) << tab;
    } else {
      EXPECT_TRUE(std::abs(box.min.x - strip.min.x) < 0.5f || std::abs(box.max.x - strip.max.x) < 0.5f) << tab;
    }
  }
}

TEST_F(Paging, ReachingTheSuggestionsMarksThemSeenForAPlayerInThatTest) {
  SongSuggestionController& suggestions = *SongSuggestionController::Instance();
  suggestions.Init();
  suggestions.SetupArtists({{1, 2, 3, 4}, {5, 6, 7, 8}}, {1, 2});
  suggestions.SetNew(true);
  Rebuild();
  Fling(-200);
  EXPECT_TRUE(suggestions.IsNew());

  state::AbtestController& tests = *state::AbtestController::Instance();
  state::RemoteConfigs() = FromJson<state::GameConfigFirebase>(
      R"({"ABtest":[{"data":[{"abName":"AB_TEST_SONG_SUGGESTION","applyFor":"all"}]}]})");
  // Clears the groups given out so far, so that the tests are drawn again from the new
  // configuration.
  tests = {};
  tests.RunAbSystem(true);
  Rebuild();
  // Rebuilding goes back to the default tab without marking anything. It takes the fling below,
  // which arrives at the suggestions, to do so.
  EXPECT_TRUE(suggestions.IsNew());
  Fling(-200);
  EXPECT_FALSE(suggestions.IsNew());
}

TEST_F(Paging, TheHighlightFollowsScrollingAndTheNeighboursFollowIt) {
  const auto scroll = [&](float notches) {
    ui.Wheel("Pager", notches);
    Wait();
    return Pager().CurrentTab();
  };
  // Starts six rows above the second tab's header. Counted from there, the wheel goes to 1, 6, 4,
  // 0 and 6 notches down, and the highlight is on tab 0, 1, 1, 0 and 1.
  Pager().JumpToIndex(Pager().GetTabIndex(1) - 6);
  EXPECT_EQ(scroll(-1), 0);
  EXPECT_EQ(scroll(-5), 1);
  EXPECT_EQ(scroll(2), 1);
  EXPECT_EQ(scroll(4), 0);
  EXPECT_EQ(scroll(-6), 1);

  // The fling must start from the tab reached by scrolling, so it leads to the third tab and not
  // the second.
  Fling(-200);
  EXPECT_EQ(Shown(), "TOP CHART S41");
}

}  // namespace
}  // namespace tessaly::home
