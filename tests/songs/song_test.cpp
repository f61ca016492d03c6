/*
 * Sets up the shared engine test with a fake player and a two-instrument table whose note lists
 * begin with twenty empty entries.
 */
#include "song_test.h"

#include "platform/base/text.h"
#include "songs/midi/midi_notes_name.h"
#include "state/game_manager.h"

namespace tessaly::songs {

SongTest::SongTest(std::string settings) : EngineTest(std::move(settings)) {
  auto facts = std::make_unique<TestPlayer>();
  // Taken before the move, which hands ownership over and empties `facts`.
  player = facts.get();
  PlayerFacts::Connect(std::move(facts));

  const auto table = state::GameManager::Instance()->InstrumentConfig = std::make_shared<InstrumentConfigModel>();
  table->LoadFromString(
      fmt::format("header\n1\tPiano\t1\t\t\t\t{0}\t\t\t\t\t\t\t\n2\tOrgan\t2\t\t\t\t{0}\t\t\t\t\ttrue\t\t\n",
                  std::string(20, ',') + Join(MidiNotesName::listNoteName, ",")));
}

}  // namespace tessaly::songs
