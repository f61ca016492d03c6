/*
 * Checks how notes become tiles, from two sources. LevelTest feeds notes, many of them parsed from
 * small MIDI files, to TileBuilder, SongLoader and LevelDataModel. ScoreTest reads text tokens
 * through StaveTrackData into a StaveConvertData, which collects the tiles and the notes that each
 * one sounds. Results are often flattened into short strings, so that a whole sequence is compared
 * at once, its order included. Parsed notes run at 960 ticks a second, on which the expected
 * delays and durations rest.
 */
#include <cmath>
#include <limits>

#include "song_test.h"
#include "songs/level/level_data_model.h"
#include "songs/level/tile_builder.h"
#include "songs/loading/song_loader.h"
#include "songs/midi/midi_parser.h"
#include "songs/score/stave_notation.h"
#include "songs/score/stave_track_data.h"

namespace tessaly::songs {
namespace {

using testing::ElementsAre;

class LevelTest : public SongTest {
 protected:
  static NoteList Parsed(const std::vector<TestNote>& notes) {
    return MidiParser::ParseNotesDataNoGameManager(MidiFile({{"Organ", notes}}), "").Accompaniment();
  }

  /// Each tile as kind, score, delay if any, and the keys that it sounds.
  static std::string Tiles(const std::vector<TestNote>& view, const std::vector<TestNote>& melody = {},
                           int ticksPerTile = 480) {
    const NoteList tileNotes = Parsed(view), playback = Parsed(melody);
    TileBuilder builder(tileNotes, playback, ticksPerTile);
    while (!builder.IsDone()) builder.AddNextGroup();
    std::string text;
    for (const auto& tile : builder.TakeTiles()) {
      // The subtype, such as Dual or Big, is shown where it is not Normal; otherwise the type
      // tells a tap from a hold.
      text +=
          fmt::format("{}{}", EnumName(tile->subType == TileType::Normal ? tile->type : tile->subType), tile->score);
      if (tile->soundDelay > 0) text += fmt::format("+{:.2f}", tile->soundDelay);
      for (const auto& note : tile->notes) text += fmt::format(",{}", note->nodeID);
      text += ' ';
    }
    return text;
  }

  static std::vector<TestNote> Groups(const std::vector<int>& sizes) {
    std::vector<TestNote> notes;
    for (int group = 0; group < std::ssize(sizes); ++group) {
      // Notes of a group share a tick and differ in key: {2, 1} gives 60 and 61 at tick 0, then 60
      // at tick 480.
      for (int i = 0; i < sizes[group]; ++i) notes.push_back({group * 480, 480, 60 + i});
    }
    return notes;
  }
};

TEST_F(LevelTest, ANotesLengthMakesItATapAHoldOrNothing) {
  // A tap may differ from the tile's length by an eighth: 60 of 480 gives 420 to 540, and 12.5 of
  // 100 counts as 13, giving 87 to 113. A hold scores its length in tiles, halves going to the
  // even number: 1200 / 480 = 2.5 scores 2, but 1680 / 480 = 3.5 scores 4.
  const std::tuple<int, int, const char*> cases[] = {{480, 419, ""},
                                                     {480, 420, "Normal1 "},
                                                     {480, 540, "Normal1 "},
                                                     {480, 541, "LongNote1 "},
                                                     {480, 1200, "LongNote2 "},
                                                     {480, 1680, "LongNote4 "},
                                                     {100, 86, ""},
                                                     {100, 87, "Normal1 "},
                                                     {100, 113, "Normal1 "},
                                                     {100, 114, "LongNote1 "}};
  for (const auto& [ticksPerTile, length, tiles] : cases)
    EXPECT_EQ(Tiles({{0, length}}, {}, ticksPerTile), tiles) << length;
}

TEST_F(LevelTest, GroupsMakePairsBigTilesOrNothingAndShareOutTheMelody) {
  std::vector<TestNote> melody;
  // Two melody notes fall to each group, 240 ticks or 0.25 s apart. A pair shares them, so the
  // tile that gets the second carries the delay. In the {3, 4, 1} case the first two groups give
  // no tile, and keys 30 to 33 go unsounded.
  for (int i = 0; i < 10; ++i) melody.push_back({i * 240, 100, 30 + i});
  const std::pair<std::vector<int>, const char*> cases[] = {
      {{2, 1}, "Dual1,30 Dual1+0.25,31 Normal1,32,33 "},
      {{1, 2}, "Normal1,30,31 Dual1+0.25,33 Dual1,32 "},
      {{1, 1, 3, 1}, "Normal1,30,31 Normal1,32,33 Big1,34,35 Normal1,36,37 "},
      {{1, 1, 3}, "Normal1,30,31 Normal1,32,33 Big1,34 "},
      {{3, 4, 1}, "Normal1,34,35 "},
  };
  for (const auto& [sizes, tiles] : cases) EXPECT_EQ(Tiles(Groups(sizes), melody), tiles);
}

TEST_F(LevelTest, TheMelodyWalkTellsWhereItStopped) {
  NoteList melody;
  for (const int tick : {0, 100, 200, 300}) melody.push_back(std::make_shared<NoteData>(NoteData{.tickAppear = tick}));
  const std::tuple<int, int, int, std::size_t> cases[] = {
      {100, 300, 3, 2},  // Stops at the note of tick 300.
      {100, 50, 2, 1},   // Its own tick counts, whatever the end.
      {200, 900, -1, 2},
  };
  // The expected stop is the index of the first note left over, or -1 when the list ran out. Notes
  // before the given tick are passed over without being added.
  for (const auto& [tick, end, stop, count] : cases) {
    TileData tile;
    EXPECT_EQ(SongLoader::AddConcurrentMidiDataByTick(tile, melody, tick, end, 3), stop) << tick << ' ' << end;
    EXPECT_EQ(tile.notes.size(), count);
  }
  TileData tile;
  EXPECT_EQ(SongLoader::AddConcurrentMidiDataByTick(tile, {}, 0, 100, 0), 0);

  // A hold of more rows than a score can count.
  const NoteList longest{std::make_shared<NoteData>(NoteData{.durationInTick = std::numeric_limits<int>::max()})};
  const NoteList none;
  TileBuilder builder(longest, none, 1);
  builder.AddNextGroup();
  // At one tick a row the hold has 2147483647 rows, but the score stops at this limit.
  EXPECT_EQ(builder.TakeTiles().at(0)->score, 1'000'000'000);
}

TEST_F(LevelTest, ThinningLengthensTheKeptNotesOverTheSkippedOnes) {
  // Kept notes are shown as group+length in rows. A ratio of 2 keeps groups 0 and 2 of four: the
  // first grows over group 1, while the last keeps its length, as no kept note follows. A ratio of
  // 0.5 gives each note twice, and 0, -1 and NaN change nothing.
  const std::tuple<std::vector<int>, float, const char*> cases[] = {
      {{1, 1, 1, 1}, 2, "0+2 2+1 "},
      {{1, 1, 1, 1, 1}, 1.5f, "0+1 1+2 3+1 4+1 "},
      {{2, 1, 1}, 2, "0+2 0+2 2+1 "},
      {{1, 2, 1}, 3, "0+1 2+1 "},  // A skipped pair that opens the gap adds nothing.
      {{1, 1}, 0.5f, "0+1 0+1 1+1 1+1 "},
      {{1, 1}, 1e30f, "0+1 "},
      {{1, 1}, 0.25f, "0+1 0+1 0+1 0+1 1+1 1+1 1+1 1+1 "},
      {{1, 1}, 0, "0+1 1+1 "},
      {{1, 1}, -1, "0+1 1+1 "},
      {{1, 1}, NAN, "0+1 1+1 "},
  };
  for (const auto& [sizes, ratio, expected] : cases) {
    std::string kept;
    for (const auto& note : SongLoader::FilterDifficulty(Parsed(Groups(sizes)), ratio)) {
      kept += fmt::format("{}+{} ", note->tickAppear / 480, note->durationInTick / 480);
      // Length is held both in ticks and in seconds, and the two must grow together: two rows are
      // 960 ticks, or 1 s.
      EXPECT_NEAR(note->duration, note->durationInTick / 960.0f, 1e-5f);
    }
    EXPECT_EQ(kept, expected) << ratio;
  }
  EXPECT_EQ(SongLoader::FilterDifficulty(Parsed(Groups({1, 1})), 1 / 128.0f).size(), 256u)
      << "a small ratio is no mistake";
  // This ratio would ask for ten million copies of each note, yet gives no more than 1/128 does.
  EXPECT_EQ(SongLoader::FilterDifficulty(Parsed(Groups({1, 1})), 1e-7f).size(), 256u)
      << "a tiny one is kept from the memory";
}

TEST_F(LevelTest, OfflineEveryNoteMovesToTheDefaultInstrument) {
  LevelDataModel level{
      .songData = std::make_shared<SongDataModel>(SongDataModel{.instrumentVol = "Piano", .instrumentVolValue = "0.5"}),
      .playbackData = Parsed({{0, 9, 62}, {10, 9, 60}, {20, 9, 62}})};
  // The order counts: this list is taken while the notes still name the Organ, and after the next
  // call they name the Piano. Key 62 occurs twice but is listed once, at its first place.
  EXPECT_EQ(level.GetAllSoundNameList(), (SampleList{{"Organ_62", "Organ/62"}, {"Organ_60", "Organ/60"}}));
  EXPECT_EQ(level.GetDefaultSoundNameList(), (SampleList{{"Piano_62", "Piano/62"}, {"Piano_60", "Piano/60"}}));
  EXPECT_EQ(level.playbackData[2]->instrumentName, "Piano");
  EXPECT_EQ(level.playbackData[2]->volume, 0.25f);
}

using ScoreTest = SongTest;

/// Each note as id@tick.
std::string Describe(const NoteList& notes) {
  std::string text;
  for (const auto& note : notes) text += fmt::format("{}@{} ", note->nodeID, note->tickAppear);
  return text;
}

TEST_F(ScoreTest, ReadsTokens) {
  // Length letters add up, K for 4 and L for 2 making 6. The id 200 stands where there is no key,
  // and 201 where a key is not read or the instrument lacks it: D-1 is 201 on bass but 2038 on
  // bass2.
  const std::tuple<const char*, const char*, std::vector<int>, float, bool> cases[] = {
      {"piano", "c1.#c.C-3.c5:KL", {60, 49, 12, 108}, 6, false},
      {"piano", "TV", {200}, 5, false},
      {"piano", "c1^e1:K", {60, 64, 60, 64, 60, 64, 200}, 4, true},
      {"piano", "c1@e1:K", {60, 64, 200, 200}, 4, true},
      {"piano", "c1~e1.g1:M", {60, 64, 67, 200}, 1, true},
      {"piano", "x.d5.c-1:N", {201, 201, 201}, 0.5f, false},
      {"bass", "E-1.D-1:L", {1040, 201}, 2, false},
      {"bass2", "D-1:L", {2038}, 2, false},
      {"drum", "f.c:L", {3065, 201}, 2, false},
  };
  for (const auto& [instrument, token, ids, height, continuous] : cases) {
    const InfoANote info = GetNoteInfo(instrument, token, 2).value();
    std::vector<std::vector<int>> groups;
    for (const int id : ids) groups.push_back({id});
    EXPECT_EQ(std::tie(info.id, info.height, info.isContinuous), std::tie(groups, height, continuous)) << token;
  }
  StaveConvertData data(0.5f);
  EXPECT_THROW(StaveTrackData({{"c1"}, {"piano"}}).ConvertTrackToNote(data, 0, 0), std::invalid_argument);
  EXPECT_EQ(log.TakeErrors("Error:c1"), 1);
}

TEST_F(ScoreTest, ConvertsTracksIntoTilesWithTheirNotes) {
  StaveInfoData info;
  StaveConvertData data(0.5f);
  const auto& track = info.AddTrackData({"piano", "drum"}, {"c1.e1:L,U;c2~d2:L,6=g:M$a:L", "M:M;f:M"}, 2);
  // Places count in units of 480 ticks and 0.5 s. From place 3, tick 1440, c1.e1:L takes 2 and U
  // another 2, so c2~d2:L begins at 7, tick 3360. It leads to 9, tick 4320, and the last layer of
  // the 6= token, a:L, ends at 11.
  EXPECT_EQ(track.ConvertTrackToNote(data, 3, 0), 11);
  EXPECT_EQ(log.TakeErrors("loai thu 6:"), 2);
  ASSERT_EQ(Describe(data.trackView), "60@1440 200@2400 72@3360 55@4320 ");
  const NoteData& first = *data.trackView[0];
  EXPECT_EQ(std::tie(first.timeAppear, first.duration, first.durationInTick, first.isEndLine),
            std::tuple(1.5f, 1.0f, 1000, true));

  std::vector<std::string> sounds;
  for (const auto& tile : data.trackView) sounds.push_back(Describe(*data.dicNotePlay.at(tile)));
  // c2~d2:L splits its 960 ticks in three, the last part silent, so d2 starts 320 ticks after c2,
  // at 3680. The drum notes join the tiles that start at their tick.
  EXPECT_THAT(sounds, ElementsAre("60@1440 64@1440 201@1440 ", "", "72@3360 74@3680 3065@3360 ", "55@4320 57@4320 "));
  EXPECT_EQ(data.trackPlay.back()->duration, 1.25f) << "drums ring on";

  for (const auto& [token, next] : {std::pair{"6=c1:L$e1:X", 2.0f}, {"6=$", 3.0f}, {"7=c1:L", 3.0f}}) {
    StaveConvertData layered(0.5f);
    EXPECT_EQ(StaveTrackData().AnalyticsOneNote(layered, token, "piano", 2, true, false), next) << token;
  }
  EXPECT_EQ(log.TakeErrors("loai thu 6:"), 2) << "layers whose last one has no length leave the place as it is";
}

TEST_F(ScoreTest, ADuetAlternatesItsVersionsUntilAPause) {
  StaveConvertData data(0.5f);
  EXPECT_EQ(StaveTrackData().AnalyticsOneNote(data, "5=c1:M$e1:M", "piano", 2, true, false), 3);
  EXPECT_EQ(Describe(data.trackView), "202@960 202@960 ");
  std::vector<std::string> heard;
  // Strict turns would give the second version at the fourth call; after the pause of 4 seconds
  // the duet starts over with the first.
  for (const float pause : {1.0f, 1.0f, 1.0f, 4.0f}) {
    host.Advance(pause);
    heard.push_back(Describe(data.dicDuetNote.at(960).GetSuiableSoundPlay()));
  }
  EXPECT_THAT(heard, ElementsAre("60@960 64@960 ", "202@960 ", "60@960 64@960 ", "60@960 64@960 "));
}

}  // namespace
}  // namespace tessaly::songs
