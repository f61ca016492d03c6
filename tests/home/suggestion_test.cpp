// Suggested songs: the pool, the drawn set, its file and its dialog.
#include <numeric>
#include <set>

#include "home/intro/song_suggestion_controller.h"
#include "home/intro_fixture.h"
#include "home/tables/config_choose_artist.h"
#include "platform/time/date_time.h"
#include "songs/catalog/song_config_data.h"
#include "state/game_manager.h"

namespace tessaly::home {
namespace {

using state::GameManager;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// store is the controller under test. It saves its set to a file in the test's folder, where a
// second controller finds it again.
class Suggestions : public test::EngineTest {
 protected:
  /// Artist n has the songs 10n to 10n + 9, or the first `songs` of them.
  void Install(int artists, int songs = 10) {
    std::vector<std::vector<int>> pool(artists, std::vector<int>(songs));
    std::vector<int> ids(artists);
    std::iota(ids.begin(), ids.end(), 0);
    // Install(2, 3) gives the lists 0 1 2 and 10 11 12, so song / 10 is the artist. The tests use
    // that to tell whom a drawn song belongs to, which limits an artist to ten songs.
    for (const int id : ids) std::iota(pool[id].begin(), pool[id].end(), 10 * id);
    store.SetupArtists(pool, ids);
  }

  // Acts as the next start of the game: a fresh controller whose Init reads what was saved. store
  // stays alive beside it for comparison.
  static SongSuggestionController Restarted() {
    SongSuggestionController next;
    next.Init();
    return next;
  }

  SongSuggestionController store;
};

TEST_F(Suggestions, TheSetGrowsWithThePoolAndSpreadsOverItsArtists) {
  Install(3);
  // The pool is installed already, but before Init the set is empty and does not count as new.
  EXPECT_FALSE(store.CountSongs() > 0 || store.IsNew()) << "before Init";
  store.Init();
  // Three or four artists give 3 songs, five or seven give 5, and eight or ten give 10, as far as
  // the pool reaches: two artists with one song each give 2. With 8 artists and 10 songs, each
  // artist has to be in the set, and two songs are further ones by artists already there.
  const struct {
    int artists, songs, drawn;
  } cases[] = {{3, 10, 3}, {4, 10, 3}, {5, 10, 5}, {7, 10, 5}, {8, 10, 10}, {10, 10, 10}, {2, 1, 2}, {3, 0, 0}};
  for (const auto& [artists, songs, drawn] : cases) {
    Install(artists, songs);
    std::set<int> owners;
    for (const int song : store.GetListSongIds()) owners.insert(song / 10);
    EXPECT_EQ(store.CountSongs(), drawn) << artists;
    EXPECT_EQ(std::ssize(owners), std::min(artists, drawn)) << artists;

    // These starting values satisfy the check below, as -10 / 10 is -1, so it also holds in the
    // case without songs if they stay untouched.
    int artist = -1, song = -10;
    store.GetShownData(artist, song);
    EXPECT_EQ(artist, song / 10);
  }
  store.SetupArtists({{1}}, {1, 2});
  EXPECT_EQ(log.TakeErrors("mismatch between data artist"), 1);
}

TEST_F(Suggestions, TheSetLastsSevenDaysAlsoAcrossTheNewYear) {
  const auto setDay = [&](int year, int month, int day) {
    host.SetUtcMicroseconds(DateTime(year, month, day, 12, 0, 0, DateTime::Zone::Utc).UnixMicroseconds());
  };
  setDay(2025, 12, 28);
  store.Init();
  Install(10);
  store.SetNew(false);
  store.Save();

  // 3 January is six days after 28 December, so the set still holds. On the 4th seven days have
  // passed and another is due. Comparing the days of the year alone would go wrong here.
  setDay(2026, 1, 3);
  EXPECT_EQ(Restarted().GetListSongIds(), store.GetListSongIds());
  // The flag does not last as the songs do: false was saved, yet a start on this later day calls
  // the set new.
  EXPECT_TRUE(Restarted().IsNew());
  setDay(2026, 1, 4);
  EXPECT_NE(Restarted().GetListSongIds(), store.GetListSongIds());
}

TEST_F(Suggestions, ADamagedFileGivesAnEmptySet) {
  // Text that breaks off, fields of the wrong type, and well-formed JSON in which two song lists
  // face a single artist number.
  for (const auto& [file, error] :
       {std::pair("{", "Cannot Deserialize SongImpression with error: "),
        {R"({"songIds": {"a": 1}, "date": []})", "Deserialize SongImpression failed, using default"},
        {R"({"date": 0, "artistSongs": [[1], [2]], "artistIds": [1]})", "failed, using default"}}) {
    folder.Write("suggestion", file);
    EXPECT_EQ(Restarted().CountSongs(), 0);
    EXPECT_EQ(log.TakeErrors(error), 1) << file;
  }
}

TEST_F(Suggestions, ThePoolGroupsSongsByTheirFirstAuthor) {
  GameManager& game = *GameManager::Instance();
  game.chooseArtist = std::make_shared<ConfigChooseArtist>();
  game.chooseArtist->LoadFromString("header\n0\t7\tBach\t\t\t1\n0\t8\tGounod\t\t\t1\n");
  game.songData = std::make_shared<songs::SongConfigData>();
  // The songs get the numbers 1 to 4, as Count already includes the one just added. Song 1 counts
  // as Bach's, the first of its two authors, and Nobody has no row in the artist table.
  for (const char* author : {"Bach/Gounod", "Nobody", "Bach", "Gounod"}) {
    auto& song = *game.songData->songList.emplace_back(std::make_shared<songs::SongDataModel>());
    song.ID = game.songData->Count();
    song.author = author;
  }

  for (const int maxSongs : {-2, -1, 4}) MakePoolSongSuggestion(maxSongs);
  EXPECT_THAT(game.cacheSuggestion, IsEmpty());
  // Filling the pool a second time must not list songs 1 and 3 twice.
  MakePoolSongSuggestion(1);
  MakePoolSongSuggestion(3);
  EXPECT_THAT(game.cacheSuggestion, ElementsAre(Pair(7, ElementsAre(1, 3))));
  ReleasePoolSongSuggestion();
  EXPECT_THAT(game.cacheSuggestion, IsEmpty());
}

TEST(SuggestionPopup, PresentsASongAndTakesOnlyKnownCovers) {
  test::AtHome game;
  const auto store = SongSuggestionController::Instance();
  store->Init();
  store->SetupArtists({{1}}, {1});
  int tries = 0;
  core::MessageBus::Subscribe(core::MessageBusType::TrySongSuggestion,
                              {&game.log, [&](const core::Message&) { ++tries; }});

  game.Open("UISuggestionPopup");
  EXPECT_TRUE(store->IsShownPopup());
  EXPECT_EQ(game.ui.TextOf("UISuggestionPopup/Song"), "Ode to Joy");
  EXPECT_EQ(game.ui.TextOf("UISuggestionPopup/Artist"), "Beethoven");
  const Ref<Image> cover = game.ui.Find("Portrait")->Get<Image>();
  EXPECT_EQ(cover->sprite->name, "artist_beethoven");
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
  game.Look("suggestion");
  game.Press("Try");
  EXPECT_EQ(tries, 1);

  // A path that leads to another folder's image must not be taken: the portrait is left empty and
  // one error is logged. cover was fetched at the first opening and is read again after the
  // second, so the test counts on the dialog being reused.
  GameManager::Instance()->chooseArtist->records[0]->cover = "../Shared/coin";
  game.Open("UISuggestionPopup");
  EXPECT_FALSE(cover->sprite);
  EXPECT_EQ(game.log.TakeErrors("no album cover"), 1);
  game.Press("UISuggestionPopup/Close");
  // Two openings, one ended by Try and one by Close, and Try must not count as a close as well.
  EXPECT_EQ(game.EventCount("popup_song_suggest_open"), 2);
  EXPECT_EQ(game.EventCount("popup_song_suggest_click"), 1);
  EXPECT_EQ(game.EventCount("popup_song_suggest_close"), 1);
}

}  // namespace
}  // namespace tessaly::home
