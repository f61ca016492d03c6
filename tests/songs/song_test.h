// A running engine with an instrument table, and a writer of small MIDI files.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "songs/catalog/instrument_config_model.h"
#include "songs/catalog/player_facts.h"
#include "support/engine_test.h"

namespace tessaly::songs {

struct TestNote {
  int tick;
  int length;
  int key = 60;
  int velocity = 58;  ///< A volume of 0.5.
};

struct TestTrack {
  std::optional<std::string> name;
  std::vector<TestNote> notes;
  Bytes opening;  ///< Raw events ahead of the notes.
};

/// Format 1; without a tempo event a quarter note lasts half a second.
Bytes MidiFile(const std::vector<TestTrack>& tracks, int ticksPerQuarter = 480);
/// A file around the raw events of its tracks.
Bytes RawMidiFile(const std::vector<Bytes>& tracks, int ticksPerQuarter = 480);
/// As the content service would, with the passphrase in that setting.
Bytes Enciphered(ByteView plain, std::string_view setting = "midiKey");

struct TestPlayer : PlayerFacts {
  int PlayCount() const override { return plays; }
  SongProgress ProgressOf(int id) const override { return progress.contains(id) ? progress.at(id) : SongProgress{}; }
  std::string SelectedInstrument() const override { return instrument; }

  int plays = 0;
  std::map<int, SongProgress> progress;
  std::string instrument = "Piano";
};

/// The instruments are "Piano" and "Organ", whose notes fade at their end. A key's sample has the key's number.
class SongTest : public test::EngineTest {
 protected:
  explicit SongTest(std::string settings = "");

  TestPlayer* player;
};

}  // namespace tessaly::songs
