// A running engine with an instrument table and a player.
#pragma once

#include "songs/catalog/instrument_config_model.h"
#include "songs/catalog/player_facts.h"
#include "support/engine_test.h"
#include "support/midi_writer.h"

namespace tessaly::songs {

using test::Enciphered;
using test::MidiFile;
using test::RawMidiFile;
using test::TestNote;
using test::TestTrack;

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
