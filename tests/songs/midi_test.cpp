/*
 * Checks MIDI reading layer by layer: BinaryContentFile turns bytes into tracks of events,
 * PairNotes joins starts to ends, MidiParser names the tracks and gives notes their times and
 * volumes, and the content reader works on enciphered files. Helpers build files from lists of
 * notes or from raw bytes, in which each event opens with its wait in ticks. Files that make no
 * sense must end in a MidiLoadError that names the cause, while stray events are read past with a
 * warning. ParseNotesData goes by the song's settings and the player's instrument;
 * ParseNotesDataNoGameManager keeps the tracks' own names.
 */
#include <cstdlib>
#include <fstream>

#include "platform/base/text.h"
#include "platform/crypto/cipher.h"
#include "platform/data/assets.h"
#include "platform/storage/files.h"
#include "song_test.h"
#include "songs/content_reader/content_note_generator.h"
#include "songs/midi/binary_content_file.h"
#include "songs/midi/midi_parser.h"
#include "songs/midi/note_pairing.h"

namespace tessaly::songs {
namespace {

using testing::ElementsAre;
using MidiTest = SongTest;

std::vector<TestNote> Notes(int count) {
  std::vector<TestNote> notes;
  for (int i = 0; i < count; ++i) notes.push_back({i * 480, 480});
  return notes;
}

/// Such as "Piano:4 View:2".
std::string Outline(const MidiData& data) {
  std::string text;
  for (const auto& [name, notes] : data.notesData)
    text += fmt::format("{}{}:{}", text.empty() ? "" : " ", name, notes.size());
  return text;
}

TEST_F(MidiTest, AgreesWithMidoOnNotesAndTimes) {
  const std::string file = folder.Path() / "song.mid", listing = folder.Path() / "notes.txt";
  for (const int seed : {1, 2, 3}) {
    // The script writes a song to the first path and prints its notes, which the shell puts into
    // the listing: track, key, tick, length in ticks and seconds.
    ASSERT_EQ(std::system(fmt::format("/usr/bin/python3 '{}/mido_reference.py' {} {} > {}", TESSALY_SONG_TESTS, file,
                                      seed, listing)
                              .c_str()),
              0);
    EXPECT_TRUE(BinaryContentFile::isValidMidiFile(file));
    EXPECT_FALSE(BinaryContentFile::isValidMidiFile(listing));
    std::ifstream expected(listing);
    std::string track;
    const MidiData data = MidiParser::ParseNotesData(*ReadFile(file), {});
    for (const auto& [name, notes] : data.notesData) {
      ASSERT_GT(notes.size(), 100u);
      for (const auto& note : notes) {
        int key, tick, ticks;
        double seconds;
        // The listing is read in step with the parser's notes, so one missing or extra note would
        // shift all later ones. ASSERT therefore stops at the first difference.
        ASSERT_TRUE(expected >> track >> key >> tick >> ticks >> seconds);
        ASSERT_EQ(std::tie(name, note->OldNodeId, note->tickAppear, note->durationInTick),
                  std::tie(track, key, tick, ticks));
        ASSERT_NEAR(note->timeAppear, seconds, seconds * 1e-6);
      }
    }
    EXPECT_FALSE(expected >> track) << "mido found more notes";
  }
}

TEST(BinaryContentFileTest, RecordsEventsAndMergesTracks) {
  // Waits hold seven bits a byte: 0x83 0x60 is 3 * 128 + 96 = 480, and 0x81 0x70 is 240. The first
  // track is named twice, and the later name holds. The closing 60, 0 is a note-on of velocity 0
  // under the 0x91 before it, which is found below as a Note_Off.
  BinaryContentFile file(RawMidiFile({
      {0, 0xFF, 3,    1,    'a', 0,    0xFF, 3,    1,    'b',  0,  0xFF, 0x51,
       3, 0x07, 0xA1, 0x20, 0,   0xC9, 7,    0x83, 0x60, 0xB2, 64, 127},
      {0x81, 0x70, 0xE1, 0, 0x60, 0, 0xC1, 5, 0, 0x91, 60, 100, 0, 60, 0},
  }));
  const auto& first = file.Tracks()[0];
  EXPECT_EQ(first.trackName, "b");
  EXPECT_EQ(std::get<std::uint32_t>(first.midiEvents[2].Parameters[0]), 500000u);
  EXPECT_EQ(first.midiEvents[4].GetControllerType(), ControllerType::DamperPedal);
  // The bend of 0x60 * 128 = 12288 lies 4096 above the middle, 8192, which is half of the way up.
  EXPECT_EQ(std::get<double>(file.Tracks()[1].midiEvents[0].Parameters[1]), 0.5);

  const BinaryContentTrack& all = *file.CombinedTrack();
  std::vector<std::uint32_t> waits;
  for (const auto& event : all.midiEvents) waits.push_back(event.sampleTime);
  // Merged waits count from the event before, whichever track it came from: four events at 0, the
  // second track's four at 240, then the pedal at 480.
  EXPECT_THAT(waits, ElementsAre(0, 0, 0, 0, 240, 0, 0, 0, 240));
  EXPECT_EQ(all.notesPlayed, 2u);
  EXPECT_TRUE(all.ContainsProgram(5) && all.ContainsDrumProgram(7) && !all.ContainsProgram(7));
  EXPECT_EQ(file.getAllMidiEventsofType(1, MidiChannelEvent::Note_Off, MidiMetaEvent::None, false).size(), 1u);
  EXPECT_TRUE(file.getAllMidiEventsofType(2, MidiChannelEvent::Note_Off, MidiMetaEvent::None, true).empty());

  file.SetBeatsPerMinute(90);
  // 60,000,000 / 90 = 666,666.67, cut to a whole number.
  EXPECT_EQ(file.MicroSecondsPerQuarterNote(), 666666u);
  EXPECT_THROW(file.SetMicroSecondsPerQuarterNote(0), MidiLoadError);
  int length = 0;
  // Four bytes of seven bits hold at most 2^28 - 1.
  EXPECT_EQ(BinaryContentFile::GetTime(0x7FFFFFFF, length), 268435455u);
  EXPECT_EQ(length, 4);
}

TEST_F(MidiTest, RefusesFilesThatMakeNoSense) {
  // Byte 7 ends the header's length, 10 begins the track count, 14 the first track's tag and 18
  // that track's length, so changing one byte spoils one field.
  const auto patched = [](std::size_t at, std::uint8_t value) {
    Bytes file = MidiFile({{"View", Notes(1)}});
    file[at] = value;
    return file;
  };
  // {0, 0xF0, 5, 2} announces five bytes and holds one. In 0xE700 the high byte is -25 as a signed
  // number, meaning 25 frames a second, and the low byte gives each frame 0 ticks.
  const std::pair<Bytes, const char*> cases[] = {
      {{}, "Not a valid midi file!"},
      {patched(14, 'X'), "Invalid track!"},
      {patched(10, 0x80), "Negative track count"},
      {patched(18, 0x7F), "A track is longer than the file"},
      {RawMidiFile({{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}), "Invalid Var Int"},
      {RawMidiFile({{0, 0xFF, 1, 0xFF, 0xFF, 0xFF, 0x7F}}), "Unexpected end of data"},
      {RawMidiFile({{0, 0xF0, 5, 2}}), "Unexpected end of data"},
      {RawMidiFile({{0, 0xF7, 0x81}}), "Unexpected end of data"},
      {patched(7, 0xFF), "Unexpected end of data"},
      {RawMidiFile({{0, 0xFF, 0x58, 1, 4}}), "The time signature has no denominator"},
      {RawMidiFile({{0, 0xFF, 0x51, 3, 0, 0, 0}}), "The tempo is 0"},
      {MidiFile({{"View", Notes(1)}}, 0), "A quarter note has 0 ticks"},
      {MidiFile({{"View", Notes(1)}}, 0xE700), "A frame has 0 ticks"},
  };
  for (const auto& [file, cause] : cases) {
    try {
      MidiParser::ParseNotesData(file, {});
      ADD_FAILURE() << cause;
    } catch (const MidiLoadError& error) {
      EXPECT_STREQ(error.what(), "Midi Failed to Load!");
      EXPECT_EQ(error.cause, cause);
    }
  }

  Bytes cut = MidiFile({{"View", Notes(2)}});
  cut.pop_back();
  EXPECT_EQ(Outline(MidiParser::ParseNotesData(cut, {})), "View:2") << "a small shortfall reads as zeros";
}

/// The notes of a file's first track, such as "1:60 100+200" for channel 1, key 60, from tick 100 for 200 ticks.
std::string PairedNotes(ByteView file) try {
  std::vector<std::string> notes;
  for (const PairedNote& note : PairNotes(BinaryContentFile(file).Tracks().at(0)))
    notes.push_back(fmt::format("{}:{} {}+{}", note.channel, note.key, note.startTick, note.ticks));
  return Join(notes, " ");
} catch (const MidiLoadError& error) {
  // A refused file gives its cause as the result, so that a failed comparison shows why.
  return error.cause;
}

TEST_F(MidiTest, ReadsWhatTheStandardAllows) {
  const Bytes note{0, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0};  // From the event before it, for 480 ticks.
  const auto track = [&](Bytes events) {
    events.insert(events.end(), note.begin(), note.end());
    return events;
  };
  Bytes longHeader = RawMidiFile({note});
  // The header states a length of 8 instead of the usual 6, so the track has to be looked for
  // after the two added bytes.
  longHeader[7] = 8;
  longHeader.insert(longHeader.begin() + 14, {0, 0});
  // Here 0xF7 0x01 is a length, 119 * 128 + 1 = 15233. Neither that F7 nor those in the body may
  // end the message.
  Bytes longSysex{0, 0xF0, 0xF7, 0x01};  // 15233 bytes, most of them F7.
  longSysex.resize(longSysex.size() + 15233, 0xF7);

  // Notes are listed in the order of their ends. In the last case 60 starts at 0 and 240 and ends
  // at 480 and 960: the first end goes to the later start, giving 240+240, and the second to the
  // earlier one, giving 0+960.
  const std::pair<Bytes, const char*> cases[] = {
      // Ends without a start are skipped, be they note-offs or note-ons of velocity 0.
      {RawMidiFile({track({0, 0x80, 60, 0, 0x10, 0x91, 62, 0, 0, 0x91, 60, 0})}), "0:60 16+480"},
      {longHeader, "0:60 0+480"},
      {RawMidiFile({track(longSysex)}), "0:60 0+480"},
      // A message in packets, then an escape; neither ends at an F7 inside it.
      {RawMidiFile({track({0, 0xF0, 3, 0x43, 0x12, 0, 0x60, 0xF7, 2, 0x12, 0xF7, 0, 0xF7, 2, 0xF3, 1})}),
       "0:60 96+480"},
      // A note struck again before its end ends there when no end is left for it, or else at the end of the track.
      {RawMidiFile({{0, 0x90, 60, 100, 100, 60, 90, 100, 0x80, 60, 0, 100, 0x90, 60, 80, 100, 0x80, 60, 0}}),
       "0:60 0+100 0:60 100+100 0:60 300+100"},
      {RawMidiFile({{0, 0x90, 60, 100, 100, 62, 90, 100, 0x80, 62, 0, 0x83, 0x60, 0xFF, 0x2F, 0}}),
       "0:62 100+100 0:60 0+680"},
      // Ends go to their own channel's note of the key, the latest first.
      {RawMidiFile({{0, 0x90, 60, 100, 100, 0x91, 60, 100, 100, 0x80, 60, 0, 100, 0x81, 60, 0}}),
       "0:60 0+200 1:60 100+200"},
      {RawMidiFile({{0, 0x90, 60, 100, 0x81, 0x70, 60, 100, 0x81, 0x70, 60, 0, 0x83, 0x60, 60, 0}}),
       "0:60 240+240 0:60 0+960"},
  };
  for (const auto& [file, notes] : cases) EXPECT_EQ(PairedNotes(file), notes);

  // Data bytes after a meta or system-exclusive event are read under the status before it, as mido reads them.
  const auto between = [](Bytes event) {
    // Key 60 ends at 480, where the event stands, and 62 follows with no status byte. It has to be
    // read as a note-on under the earlier 0x90, as does its end at 960; 64 then brings a status of
    // its own.
    Bytes events{0, 0x90, 60, 100, 0x83, 0x60, 0x90, 60, 0, 0};
    events.insert(events.end(), event.begin(), event.end());
    events.insert(events.end(), {0, 62, 100, 0x83, 0x60, 62, 0, 0, 0x90, 64, 100, 0x83, 0x60, 64, 0, 0, 0xFF, 0x2F, 0});
    return RawMidiFile({events});
  };
  for (const Bytes& event :
       {Bytes{0xFF, 1, 1, 'x'}, Bytes{0xFF, 0x51, 3, 7, 0xA1, 0x20}, Bytes{0xF0, 2, 1, 0xF7}, Bytes{0xF7, 1, 0xF3}}) {
    const Bytes file = between(event);
    EXPECT_EQ(PairedNotes(file), "0:60 0+480 0:62 480+480 0:64 960+480") << int(event[0]);
    EXPECT_EQ(BinaryContentFile(file).Tracks()[0].totalTime, 1440u);
  }

  struct : Object {
    int count = 0;
  } warnings;
  Log::Written().Add(&warnings, [&](const LogEntry& entry) { warnings.count += entry.type == LogType::Warning; });
  const Bytes strays{0, 0x80, 60, 0, 0, 0x90, 61, 0, 0, 0x81, 60, 0};
  const Bytes bare{0, 0xFF, 1, 0, 0, 60, 0, 61};  // Data bytes after a meta event, with no status of their own.
  // The 0x90 from before the meta events still applies: 50 ends at tick 10, and 51 runs from 20 to
  // 30. Track D thus has two notes beside the one from Notes(1).
  const Bytes underOld{0, 0x90, 50, 100, 0, 0xFF, 1, 0, 10, 50, 0, 0, 0xFF, 1, 0, 10, 51, 100, 10, 51, 0};
  const Bytes file =
      MidiFile({{"A", Notes(1), strays}, {"B", {}, strays}, {"C", Notes(1), bare}, {"D", Notes(1), underOld}});
  EXPECT_EQ(Outline(MidiParser::ParseNotesDataNoGameManager(file, "Piano")), "A:1 B:0 C:1 D:3");
  EXPECT_EQ(warnings.count, 4) << "one warning a track";
}

TEST_F(MidiTest, TimesFilesCountedInFrames) {
  const Bytes tempo{0, 0xFF, 0x51, 3, 0x03, 0xD0, 0x90};  // 250000 microseconds a quarter note.
  // 25 frames a second of 40 ticks, so that a tick lasts a millisecond whatever the tempo.
  const Bytes frames = MidiFile({{"View", {{1000, 500}}, tempo}}, 0xE728);
  const MidiData data = MidiParser::ParseNotesDataNoGameManager(frames, "");
  const NoteData& note = *data.notesData.at("View").front();
  EXPECT_FLOAT_EQ(note.timeAppear, 1);
  EXPECT_FLOAT_EQ(note.duration, 0.5f);
  EXPECT_EQ(note.tickAppear, 1000);
  EXPECT_EQ(data.deltaTickPerQuarterNote, 250) << "a quarter note at the first tempo";
  EXPECT_EQ(data.beatsPerMinute, 240);

  // 29 stands for 29.97 frames a second.
  const Bytes dropFrame = MidiFile({{"View", {{2997, 300}}}}, 0xE30A);
  // Ten ticks a frame make 299.7 ticks a second, so tick 2997 falls at 10 s.
  EXPECT_NEAR(MidiParser::ParseNotesDataNoGameManager(dropFrame, "").notesData.at("View")[0]->timeAppear, 10, 1e-4);
}

TEST_F(MidiTest, ChoosesTheTileTrackAndTheInstruments) {
  player->instrument = "Organ";
  // Without midiType 1 a nameless track is dropped. Where View is absent or empty another track
  // takes its name, here Strings with its single note, and of two tracks called Piano the first is
  // kept. With midiType 1 the first two tracks become Piano and View by their place, even if
  // nameless. A track listed in replacement takes the player's instrument as its name.
  const std::tuple<std::vector<TestTrack>, SongDataModel, const char*> cases[] = {
      {{{"Piano", Notes(4)}, {"Strings", Notes(1)}, {"View", Notes(3)}, {{}, Notes(1)}},
       {},
       "Piano:4 Strings:1 View:3"},
      {{{"Harp", Notes(4)}, {"Strings", Notes(1)}, {"Bass", Notes(2)}}, {}, "Piano:4 View:1"},
      {{{"View", {}}, {"A", Notes(2)}, {"B", Notes(2)}}, {}, "View:2 Piano:2"},
      {{{"Piano", Notes(1)}, {"Piano", Notes(2)}, {"View", Notes(3)}}, {}, "Piano:1 View:3"},
      {{{{}, Notes(1)}, {"Any", Notes(2)}, {"Bass", Notes(3)}}, {.midiType = 1}, "Piano:1 View:2 Bass:3"},
      {{{"View", Notes(1)}}, {.midiType = 1}, "Piano:1"},
      {{{"Piano", Notes(1)}, {"View", Notes(2)}}, {.replacement = "Harp,Piano"}, "Organ:1 View:2"},
  };
  for (const auto& [tracks, song, outline] : cases)
    EXPECT_EQ(Outline(MidiParser::ParseNotesData(MidiFile(tracks), song)), outline);

  player->instrument = "";
  const Bytes replaced = MidiFile({{"Piano", Notes(1)}, {"View", Notes(2)}});
  EXPECT_EQ(Outline(MidiParser::ParseNotesData(replaced, {.replacement = "Harp,Piano"})), "Piano:1 View:2")
      << "no instrument takes over";

  using Name = std::optional<std::string>;
  // The fields are track, own name, chosen track, midiType and result. midiType 1 names tracks 0
  // and 1 by place and leaves the others alone. With 0, the chosen track becomes View and other
  // named ones Piano; -1 chooses none, and a nameless track stays nameless even when chosen.
  const std::tuple<int, Name, int, int, Name> names[] = {
      {0, "Harp", -1, 1, "Piano"}, {1, "Harp", -1, 1, "View"}, {2, "Harp", 0, 1, "Harp"}, {2, {}, -1, 1, {}},
      {0, {}, 0, 0, {}},           {0, "Harp", -1, 0, "Harp"}, {2, "Harp", 2, 0, "View"}, {1, "Harp", 2, 0, "Piano"},
  };
  for (const auto& [track, own, chosen, midiType, name] : names) {
    EXPECT_EQ(MidiParser::GetTrackNameFromConfig(track, own, chosen, {.midiType = midiType}), name) << track;
    EXPECT_EQ(MidiParser::GetTrackNameFromConfigNoGameManager(track, own), own);
  }

  const Bytes noTiles = MidiFile({{"Harp", Notes(4)}, {"Bass", Notes(2)}});
  EXPECT_EQ(Outline(MidiParser::ParseNotesDataNoGameManager(noTiles, "Piano")), "Harp:4 Bass:2");
  // The list holds indices of the tracks to keep, counted from 0.
  EXPECT_EQ(Outline(MidiParser::ParseNotesDataNoGameManager(noTiles, "Piano", std::vector{1})), "Bass:2");
}

TEST_F(MidiTest, TimesNotesByTheFirstTempoAndScalesTheirVolume) {
  // A 6/8 signature, then two tempos at tick 0, of 500000 and 1000000 microseconds a quarter note.
  // The first tempo holds: 120 quarter notes a minute count as 240 eighths, and 3840 ticks at 960
  // a second make 4 s.
  const Bytes opening{0, 0xFF, 0x58, 4,    6, 3,    24,   8, 0,    0xFF, 0x51,
                      3, 0x07, 0xA1, 0x20, 0, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40};
  const Bytes file = MidiFile({{"Piano", {{0, 480, 60, 58}, {3840, 240, 62, 127}}, opening},
                               {"Organ", {{0, 480, 60, 58}}},
                               {"View", Notes(1)}});
  // Names and factors pair up by position, and the space before Organ does no harm. Full velocity
  // on the Piano gives 1 * 0.5 = 0.5.
  const MidiData data =
      MidiParser::ParseNotesData(file, {.instrumentVol = "Piano, Organ", .instrumentVolValue = "0.5,2"});
  EXPECT_EQ(data.beatsPerMinute, 240);
  const NoteData& late = *data.notesData.at("Piano")[1];
  EXPECT_FLOAT_EQ(late.timeAppear, 4);
  EXPECT_FLOAT_EQ(late.duration, 0.25f);
  EXPECT_EQ(std::tie(late.OldVolume, late.volume, late.soundName, late.soundFolder),
            std::tuple(1.0f, 0.5f, "Piano_62", "Piano/62"));
  EXPECT_EQ(data.notesData.at("Piano")[0]->volume, 0.25f);
  EXPECT_EQ(data.notesData.at("Organ")[0]->volume, 0.9f);
  EXPECT_EQ(data.notesData.at("View")[0]->soundName, kEmptySound);
  // Velocity 127 has a volume of 1.09 here, where ParseNotesData gives 1.
  EXPECT_EQ(MidiParser::ParseNotesDataNoGameManager(file, "").notesData.at("Piano")[1]->OldVolume, 1.09f);
}

TEST_F(MidiTest, TheContentReaderGivesEachDifficultyItsBandOfKeys) {
  using namespace content_reader;
  // Notes and errors end up in the same text, so an unexpected error shows in the comparison.
  const auto load = [](ByteView file, Difficulty difficulty) {
    std::string text;
    NoteGeneration::LoadFileContent(
        file, difficulty,
        [&](const auto& notes) {
          for (const auto& n : notes) {
            text += fmt::format("{}:{}/{} {} {:.2f}+{:.2f};", n.noteOrder, n.nodeID, n.stringIndex, EnumName(n.type),
                                n.timeAppear, n.duration);
          }
        },
        [&](const std::string& error) { text = error; });
    return text;
  };
  // A length of 87 ticks makes a Multi, while 86 make a Single, whose duration is 0. The notes are
  // given out of time order, and the second file spreads them over two tracks, yet both files must
  // give the same numbered list.
  const std::vector<TestNote> notes{{480, 480, 62}, {0, 87, 74}, {0, 86, 40}};
  for (const Bytes& plain : {MidiFile({{"One", notes}}), MidiFile({{"A", {notes[0], notes[1]}}, {"B", {notes[2]}}})}) {
    const Bytes file = Enciphered(plain, "contentPassphrase");
    EXPECT_EQ(load(file, Difficulty::SuperEasy), "0:62/2 Multi 0.50+0.50;");
    EXPECT_EQ(load(file, Difficulty::Easy), "0:40/4 Single 0.00+0.00;1:74/2 Multi 0.00+0.09;");
  }
  // Content that deciphers to nothing is reported through the error callback, while bytes that
  // cannot be deciphered throw.
  EXPECT_EQ(load(Enciphered({}, "contentPassphrase"), Difficulty::Easy), "MIDI file is empty");
  EXPECT_THROW(load(AsBytes("short"), Difficulty::Easy), CryptoError);
  EXPECT_NE(load(AsBytes(Assets::Read("streaming/Content_Sample.bin").value()), Difficulty::Advanced), "");
}

}  // namespace
}  // namespace tessaly::songs
