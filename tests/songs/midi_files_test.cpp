// MIDI files that nobody here wrote: read note for note as mido reads them, and damaged at random.
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "platform/base/text.h"
#include "platform/storage/files.h"
#include "song_test.h"
#include "songs/midi/midi_parser.h"
#include "songs/midi/note_pairing.h"
#include "support/mutator.h"
#include "support/virtual_display.h"

namespace tessaly::songs {
namespace {

namespace fs = std::filesystem;
using MidiFilesTest = SongTest;

/// Their MIDI files are read on every run. scripts/test installs them.
constexpr std::string_view kPackages = "openttd-openmsx planetblupi-music-midi";

std::vector<fs::path> PackagedFiles() {
  // Error output is merged in so that the failure shows what dpkg complained of. The list is
  // returned even then, and the tests themselves check that it holds enough files.
  const test::CommandResult listed = test::RunCommand(fmt::format("dpkg -L {} 2>&1", kPackages));
  EXPECT_EQ(listed.status, 0) << listed.output << "scripts/test installs these packages";
  std::vector<fs::path> files;
  for (const std::string& line : Split(listed.output, '\n')) {
    if (line.ends_with(".mid")) files.emplace_back(line);
  }
  return files;
}

/// Every file below the folders in TESSALY_MIDI_DIRS, separated by ':'.
std::vector<fs::path> CollectedFiles() {
  const char* folders = std::getenv("TESSALY_MIDI_DIRS");
  // A set drops a path met twice and gives a fixed order, which the directory iterator does not
  // promise.
  std::set<fs::path> files;
  for (const std::string& folder : Split(folders ? folders : "", ':')) {
    if (folder.empty()) continue;
    if (!fs::is_directory(folder)) {
      // A wrong folder fails the test, since skipping it quietly would look like a pass over its
      // files.
      ADD_FAILURE() << "TESSALY_MIDI_DIRS names " << folder << ", which is no folder";
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files.insert(entry.path());
    }
  }
  return {files.begin(), files.end()};
}

/// Keys that the test's instruments do not map are logged as errors, which are not what these tests are about.
struct QuietLog {
  // The switch is global and is set back to on, not to what it was before, so two of these must
  // not overlap.
  QuietLog() { Log::SetEnabled(false); }
  ~QuietLog() { Log::SetEnabled(true); }
};

/// One note as "track channel key velocity start length".
std::string Describe(int track, const PairedNote& note) {
  return fmt::format("{} {} {} {} {} {}", track, note.channel, note.key, note.velocity, note.startTick, note.ticks);
}

// What mido made of one file. With read set, secondsPerTick and notes count; otherwise only
// failure does.
struct Reference {
  bool read = false;
  std::string failure;  ///< Why mido refused it.
  double secondsPerTick = 0;
  std::vector<std::string> notes;  ///< As Describe gives them.
};

/// What mido finds in each file, from one run of Python for them all.
std::vector<Reference> ReadWithMido(const std::vector<fs::path>& files, const fs::path& list) {
  // The paths go in through a file, one a line, so that their number is not bound by the length of
  // a command.
  std::string paths;
  for (const fs::path& file : files) paths += file.string() + "\n";
  ReplaceFile(list, paths, {.durable = false});
  const test::CommandResult run =
      test::RunCommand(fmt::format("/usr/bin/python3 '{}/mido_notes.py' < '{}'", TESSALY_SONG_TESTS, list.string()));
  EXPECT_EQ(run.status, 0);
  std::vector<Reference> references;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    // A line that begins with "file " opens the answer for the next path, and the lines after it
    // are that file's notes. Answers are matched to paths by order alone.
    if (line.starts_with("file ")) {
      Reference& reference = references.emplace_back();
      reference.read = line.starts_with("file ok ");
      if (reference.read)
        reference.secondsPerTick = std::stod(line.substr(8));
      else
        reference.failure = line.substr(12);
    } else if (!references.empty()) {
      references.back().notes.push_back(line);
    }
  }
  EXPECT_EQ(references.size(), files.size()) << run.output.substr(0, 2000);
  // The caller indexes this by file, so a short answer is filled up with references that count as
  // refused.
  references.resize(files.size());
  return references;
}

/// Empty when the reader and the parser give every note that mido gives, at the same times; else the first
/// difference. Counts the notes that the parser kept.
std::string Disagreement(ByteView bytes, const Reference& mido, int& timed) {
  const BinaryContentFile file(bytes);
  std::vector<std::string> paired;
  std::vector<std::vector<PairedNote>> byTrack;
  for (int track = 0; track < std::ssize(file.Tracks()); ++track) {
    for (const PairedNote& note : byTrack.emplace_back(PairNotes(file.Tracks()[track])))
      paired.push_back(Describe(track, note));
  }
  // The comparison stops at the end of the shorter list, so both ends are looked at: a surplus on
  // either side is a difference too.
  const auto [ours, theirs] = std::ranges::mismatch(paired, mido.notes);
  if (ours != paired.end() || theirs != mido.notes.end()) {
    return fmt::format("note {}: ours '{}', mido's '{}' (of {} and {})", ours - paired.begin(),
                       ours == paired.end() ? "none" : *ours, theirs == mido.notes.end() ? "none" : *theirs,
                       paired.size(), mido.notes.size());
  }

  // The parser keeps some tracks, each under one name, in the order of the file.
  const MidiData data = MidiParser::ParseNotesData(bytes, {});
  int track = 0;
  for (const auto& [name, notes] : data.notesData) {
    timed += static_cast<int>(notes.size());
    std::vector<std::string> kept;
    for (const auto& note : notes) {
      const double seconds = static_cast<double>(note->tickAppear) * mido.secondsPerTick;
      // The allowance grows with the time, as rounding errors do, and its fixed part spares notes
      // near 0 s from having to match exactly. At 100 s it comes to 101 microseconds.
      if (std::abs(note->timeAppear - seconds) > 1e-6 * seconds + 1e-6) {
        return fmt::format("{} at tick {} starts at {} s, not {} s", name, note->tickAppear, note->timeAppear, seconds);
      }
      kept.push_back(fmt::format("{} {} {}", note->OldNodeId, note->tickAppear, note->durationInTick));
    }
    // The parser may rename a track, so the track is found again by its notes. The search only
    // moves forward and steps past each match, so kept tracks must come in file order and no track
    // can answer for two names.
    const auto sameNotes = [&](int candidate) {
      return std::ranges::equal(byTrack[candidate], kept, {}, [](const PairedNote& note) {
        return fmt::format("{} {} {}", note.key, note.startTick, note.ticks);
      });
    };
    while (track < std::ssize(byTrack) && !sameNotes(track)) ++track;
    if (track++ == std::ssize(byTrack)) return fmt::format("the notes of {} are no track's", name);
  }
  return "";
}

TEST_F(MidiFilesTest, ReadsEveryNoteOfRealFilesAsMidoDoes) {
  const std::vector<fs::path> packaged = PackagedFiles();
  ASSERT_GT(packaged.size(), 30u);
  // Packaged files come first, so that an index below packaged.size() marks a file that mido has
  // to read. A collected file may be one that mido refuses.
  std::vector<fs::path> files = packaged;
  std::ranges::copy(CollectedFiles(), std::back_inserter(files));
  const std::vector<Reference> references = ReadWithMido(files, folder.Path() / "files.txt");

  std::vector<std::string> faults, refusedByMido;
  int timed = 0;
  // Held in an optional so that logging can resume before the final checks. If an assertion leaves
  // the loop early, the destructor turns it on again.
  std::optional<QuietLog> quiet(std::in_place);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto bytes = ReadFile(files[i]);
    ASSERT_TRUE(bytes) << files[i];
    const Reference& mido = references[i];
    const bool mustRead = i < packaged.size();
    if (!mido.read) {
      if (mustRead) faults.push_back(fmt::format("{}: mido refuses it: {}", files[i].string(), mido.failure));
      refusedByMido.push_back(files[i].string());
      // With no reference to compare against, a MidiLoadError is as good as success, while any
      // other exception still fails the test.
      try {
        MidiParser::ParseNotesData(*bytes, {});  // Either reads it or refuses it cleanly.
      } catch (const MidiLoadError&) {
      }
      continue;
    }
    try {
      if (std::string difference = Disagreement(*bytes, mido, timed); !difference.empty())
        faults.push_back(fmt::format("{}: {}", files[i].string(), difference));
    } catch (const MidiLoadError& error) {
      faults.push_back(fmt::format("{}: {}: {}", files[i].string(), error.what(), error.cause));
    }
  }
  quiet.reset();
  EXPECT_GT(timed, 10'000) << "the parser kept too few notes to check their times";
  EXPECT_THAT(faults, testing::IsEmpty()) << faults.size() << " of " << files.size() << " files:\n"
                                          << Join(faults, "\n");
  if (!refusedByMido.empty()) {
    std::cout << refusedByMido.size() << " files that mido refuses, read or refused cleanly here, such as "
              << refusedByMido.front() << "\n";
  }
}

TEST_F(MidiFilesTest, DamagedRealFilesLoadOrFailWithACause) {
  std::vector<std::string> originals;
  for (const fs::path& file : PackagedFiles()) originals.emplace_back(AsText(ReadFile(file).value()));
  ASSERT_FALSE(originals.empty());
  test::Mutator mutator;
  int refused = 0;
  std::optional<QuietLog> quiet(std::in_place);
  const int rounds = test::Rounds(150);
  for (int round = 0; round < rounds; ++round) {
    const std::string damaged = mutator.MutateBytes(mutator.Pick(originals));
    // A damaged file may load or throw a MidiLoadError that has a cause; another exception would
    // escape and fail the test. Both outcomes must occur over the rounds, or only one path was
    // exercised.
    try {
      MidiParser::ParseNotesData(AsBytes(damaged), {});
    } catch (const MidiLoadError& error) {
      EXPECT_FALSE(error.cause.empty());
      ++refused;
    }
  }
  quiet.reset();
  EXPECT_GT(refused, 0) << "the damage never reached the reader";
  EXPECT_LT(refused, rounds) << "no damaged file loaded";
}

}  // namespace
}  // namespace tessaly::songs
