/*
 * Loads the home screen's tables from short tab-separated texts, or fills them by hand, and checks
 * their order, numbering and lookups.
 */
#include <gmock/gmock.h>

#include "home/tables/config_choose_artist.h"
#include "home/tables/config_song_tab.h"
#include "home/tables/personal_tut_config.h"

namespace tessaly::home {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::FieldsAre;
using testing::Pointee;

TEST(SongTabs, AnInsertedTabRenumbersThoseBehindIt) {
  ConfigSongTab config{
      .favoriteTab = 2, .mySongTab = 3, .tabs = {{0, "A"}, {1, "B"}, {2, "FAVORITE"}, {3, "MY SONGS"}}};
  // B moves from 1 to 2 and FAVORITE from 2 to 3. Removing the personal tabs afterwards leaves
  // three tabs in the list but keeps the two stored numbers, 3 and 4.
  config.InsertModel(1, {1, "NEW"});
  config.RemovePersonalTabs();

  EXPECT_THAT(config.tabs, ElementsAre(FieldsAre(0, "A", 0), FieldsAre(1, "NEW", 0), FieldsAre(2, "B", 0)));
  EXPECT_EQ(config.favoriteTab, 3);
  EXPECT_EQ(config.mySongTab, 4);
  // With three tabs left, 4 lies beyond the end of the list.
  EXPECT_THROW(config.InsertModel(4, {}), Error);
}

TEST(ArtistTable, PutsTheFeaturedFirstAndNumbersTheRows) {
  ConfigChooseArtist table;
  // The last column decides the order, 5 before 1 before blank, and the first column gives way to
  // a fresh count from 0.
  table.LoadFromString("header\n7\t1\tHidden\tc\t\t\n9\t2\tSecond\tc\ta,;b c\t1\n3\t3\tFirst\tc\t\t5\n");

  const auto row = [](int index, int artistId) {
    return Pointee(
        AllOf(Field(&ConfigChooseArtistModel::index, index), Field(&ConfigChooseArtistModel::artistId, artistId)));
  };
  ASSERT_THAT(table.records, ElementsAre(row(0, 3), row(1, 2), row(2, 1)));
  // Comma and semicolon both split, the empty piece between them is kept, and a blank does not
  // split.
  EXPECT_THAT(table.records[1]->Hashtags(), ElementsAre("a", "", "b c"));
}

TEST(TutorialTable, FindsTheSongOfAnArtist) {
  PersonalTutConfig table;
  EXPECT_EQ(table.GetSongFromArtist(1), -1);

  table.LoadFromString("header\n8\tC\t80\n2\tA\t20\n5\tB\t50\n");
  // The rows above are unsorted, and the artists asked for also lie below, between and above those
  // in the table.
  for (const auto& [artist, song] : {std::pair{1, -1}, {2, 20}, {3, -1}, {5, 50}, {8, 80}, {9, -1}}) {
    EXPECT_EQ(table.GetSongFromArtist(artist), song) << artist;
  }
}

}  // namespace
}  // namespace tessaly::home
