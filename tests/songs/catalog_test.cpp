/*
 * Checks how song and instrument data are read from text and then looked up. Table rows become
 * song records, number lists are parsed with bad parts left out, and instruments map a key and a
 * volume to a sample path. The recommendation test sets the catalog's caches and the player's
 * progress by hand, since the choice depends on both.
 */
#include <set>

#include "platform/base/text.h"
#include "platform/data/settings.h"
#include "song_test.h"
#include "songs/catalog/dynamic_image.h"
#include "songs/catalog/song_config_data.h"
#include "songs/catalog/store_data_model.h"

namespace tessaly::songs {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using CatalogTest = SongTest;

std::vector<int> Ids(const SongList& songs) {
  std::vector<int> ids;
  for (const auto& song : songs) ids.push_back(song->ID);
  return ids;
}

std::shared_ptr<SongDataModel> Song(SongDataModel song) { return std::make_shared<SongDataModel>(std::move(song)); }

TEST_F(CatalogTest, ReadsTheSongTableWithItsDefaults) {
  // Columns are parted by bars for reading here and turned into tabs before Init. The first row
  // fills its columns, and the second leaves many empty to show the defaults. The header and the
  // line that starts with slashes are not songs.
  const std::string full =
      "1|One|0;2|Ann|a.mp3|a.mid|s1|7|3|40|5|true|true|true|120|400|240|0.25|0,30|1,2|1|2|1.5|true|9|Piano|w|Piano|0.5|"
      "0.8|2|true|1|cover";
  const std::string bare = "2|Two||||||1|||||||90|300|480||||2.9|7|0||2|||||||||";
  SongConfigData table;
  table.Init(Replace("header\n" + full + "\n// note\n" + bare, "|", "\t"));
  ASSERT_THAT(Ids(table.songList), ElementsAre(1, 2));

  const SongDataModel &one = *table.GetSongDataItemById(1), &two = *table.GetSongDataModel(2);
  EXPECT_EQ(std::tie(one.diamondUnlock, one.BPM, one.category, one.order, one.mp3Vol, one.midiType, one.coverImageName),
            std::tuple(5, 120.0f, Category::Guitar, 9, 0.8f, 1, "cover"));
  // The second row's type is written as 2.9 and still read as New. Its empty volume column becomes
  // 1.
  EXPECT_EQ(std::tie(two.type, two.category, two.mp3Vol, two.StopMp3InLoop),
            std::tuple(SongItemType::New, Category{7}, 1.0f, 1));
  EXPECT_TRUE(one.HasBackgroundMusic() && !two.HasBackgroundMusic());
  EXPECT_THAT(Ids(table.GetSongUnlockByLevel(3)), ElementsAre(1));
  // Level 0 gives no songs, although the second row names no level.
  EXPECT_THAT(table.GetSongUnlockByLevel(0), IsEmpty());
  EXPECT_FALSE(table.GetSongDataItemById(3) || table.GetSongDataItemByIndex(2) || table.GetSongDataItemByIndex(-1));
  EXPECT_EQ(table.GetSongDataDefault()->ID, 2);
  EXPECT_EQ(log.TakeErrors("Get Song Data Default"), 1);

  // Emptying the column that held 480 makes the whole new table fail. It has only one row, so a
  // count of 2 means that the table read before is still in place.
  table.Init(Replace("header\n" + Replace(bare, "|480|", "||"), "|", "\t"));
  EXPECT_EQ(table.Count(), 2);
  EXPECT_GT(log.TakeErrors(), 0);
}

TEST_F(CatalogTest, ListsOfNumbersSurviveBadParts) {
  // Commas and semicolons both separate. The empty part, the letter and " 30" with its leading
  // blank are left out, and the 40 after them is still read.
  EXPECT_THAT(SongDataModel::GetListFloatFromString("0,,10.5;20, 30,a,40"), ElementsAre(0, 10.5f, 20, 40));
  EXPECT_EQ(log.TakeErrors("Error:a,"), 1);

  SongDataModel song{
      .songTrackClip = "0,30,60", .songTrackSpeed = "2", .instrumentVol = "A, B,C", .instrumentVolValue = "x,0.5"};
  EXPECT_THAT(song.SongTrackSpeedList(), ElementsAre(2)) << "the run's speed table judges a short list";
  EXPECT_THAT(song.SongTrackClipList(), ElementsAre(0, 30, 60));
  // The list is parsed at its first use and kept, so a later change of the text has no effect.
  song.songTrackClip = "5";
  EXPECT_THAT(song.SongTrackClipList(), ElementsAre(0, 30, 60));
  EXPECT_THAT(SongDataModel().SongTrackSpeedList(), testing::IsEmpty());
  // A has the value x, which is no number, and C has no value, so both fall back to 1. The blank
  // before B does not matter here.
  EXPECT_THAT((std::vector{song.InstrumentVolume("A"), song.InstrumentVolume("B"), song.InstrumentVolume("C")}),
              ElementsAre(1, 0.5f, 1));
}

TEST_F(CatalogTest, SuggestsAnUnlockedSongAndThenTrialSongsWithoutStars) {
  SongConfigData table;
  for (int id = 1; id <= 12; ++id) table.songList.push_back(Song({.ID = id, .isTrial = id != 2}));
  table.OnDataLoaded();
  table.AddCachedUnlockSong(4);
  // Song 4 is the one asked about and 2 is not a trial song, so 1 and 3 are the first that
  // qualify.
  EXPECT_THAT(Ids(table.GetSongsForRecommend(4)), ElementsAre(1, 3));
  table.AddCachedUnlockSong(2);
  // The second call adds nothing, because an unlocked song is kept once. Song 2 then comes first
  // as an unlocked song, followed by a trial song.
  table.AddCachedUnlockSong(2);
  EXPECT_THAT(table.cacheSongUnlock, ElementsAre(4, 2));
  EXPECT_THAT(Ids(table.GetSongsForRecommend(4)), ElementsAre(2, 1));

  // 99 is not in the table, so no unlocked song can be suggested and both places go to trial
  // songs.
  table.cacheSongUnlock = {99};
  table.isInitCacheTrial = true;
  table.cacheTrial = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  player->progress = {{3, {.score = 9}}, {5, {.score = 9, .crowns = 1}}, {12, {.stars = 1}}};
  player->plays = 1;
  // Song 4 is left out as the argument, 5 has a crown, and 3 has a score, which is enough to pass
  // it over at this number of plays.
  EXPECT_THAT(Ids(table.GetSongsForRecommend(4)), ElementsAre(6, 7));

  player->plays = 2;
  std::set<int> suggested;
  for (int round = 0; round < 50; ++round) {
    const std::vector<int> ids = Ids(table.GetSongsForRecommend(4));
    ASSERT_TRUE(ids.size() == 2 && ids[0] != ids[1]);
    suggested.insert(ids.begin(), ids.end());
  }
  // With two plays the pair is drawn from the first five that qualify, and 3 is among them again.
  // Fifty rounds make it all but certain that each of the five turns up.
  EXPECT_THAT(suggested, ElementsAre(3, 6, 7, 8, 9));
  // Song 5 has left the cache because of its crown. Song 12 has a star but is still there, since
  // five songs were found before it was reached, and 4 was only passed over.
  EXPECT_THAT(table.cacheTrial, ElementsAre(3, 4, 6, 7, 8, 9, 10, 11, 12));
}

TEST_F(CatalogTest, AnInstrumentPicksItsSampleByKeyAndVelocity) {
  // Key 1 takes the first sound, and key 2 has an empty one. In Sub, semicolons part the keys: key
  // 3 gets 2, and key 4 gets x, which adds no folder.
  const InstrumentItemModel piano{.Name = "Piano",
                                  .Sound = "10,,12,13",
                                  .Sub = "1;2,,0;2;x",
                                  .SubVelocity = "1,2,3",
                                  .MinVelocity = "0,0.3,0.8",
                                  .MaxVelocity = "0.3,0.6,1"};
  // For key 1, 0.3 ends the first range and begins the second, and the first one wins. 0.7 falls
  // between 0.6 and 0.8, so the path has no folder for velocity.
  const std::tuple<int, float, const char*> cases[] = {{1, 0.3f, "Piano/1/10"},
                                                       {1, 0.9f, "Piano/3/10"},
                                                       {1, 0.7f, "Piano/10"},
                                                       {3, 0.1f, "Piano/2/12"},
                                                       {4, 0.1f, "Piano/13"}};
  for (const auto& [key, volume, path] : cases) {
    EXPECT_EQ(piano.GetSoundFolder(key, volume), path);
    EXPECT_EQ(piano.GetSoundName(key, volume), Replace(path, "/", "_"));
  }
  // A key without a sound gives its own number back, while asking for its name gives the empty
  // sound and logs an error.
  EXPECT_EQ(std::tuple(piano.GetRealSound(3), piano.GetRealSound(2)), std::tuple(12, 2));
  EXPECT_EQ(piano.GetSoundName(2, 1), kEmptySound);
  EXPECT_EQ(log.TakeErrors("can't find soundfont: Piano : 2"), 1);

  const InstrumentItemModel broken{
      .Name = "B", .Sound = "5", .Sub = "1;2", .SubVelocity = "1,2", .MinVelocity = "0", .MaxVelocity = "1"};
  // Two velocities with only one range make the first call throw. The same call again succeeds, as
  // 0.5 lies in the range that is there.
  EXPECT_THROW(broken.GetSoundName(1, 0.5f), Error);
  EXPECT_EQ(broken.GetSoundName(1, 0.5f), "B_1_5");
  EXPECT_EQ(InstrumentConditionItem().Parse({{"sub", "2"}, {"min", "0.25"}, {"max", "1"}}).Min, 0.25f);
}

TEST_F(CatalogTest, TheStoreRecordAndTheImageAddresses) {
  const StoreDataModel store{
      .listAllSongs = {Song({.ID = 1, .storeID = "a"}), Song({.ID = 2, .storeID = "b", .levelUnlock = 4})}};
  // The result follows the order of the ids asked for: "a" twice gives its song twice, and the
  // unknown "z" is skipped.
  EXPECT_THAT(Ids(store.GetSongDataModelByListStoreId({"a", "b", "a", "z"})), ElementsAre(1, 2, 1));
  EXPECT_THAT(store.GetSongDataModelByLevel(4), ElementsAre(store.GetSongDataModelById(2)));

  EXPECT_EQ(DynamicImage::GetUrlFullImage("x").url, Settings::Server() + "/media/AlbumCover/x.png");
  EXPECT_EQ(DynamicImage::GetUrlBannerImage("x.png").path, "Other/x.png");
  EXPECT_EQ(DynamicImage::GetBgSelectionPath("x"), "BgImage/BgImageSelect/x_Selection.png");
}

}  // namespace
}  // namespace tessaly::songs
