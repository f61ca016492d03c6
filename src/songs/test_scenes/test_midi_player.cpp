/*
 * Plays a song one note per press. At the start the encrypted song is read and decrypted, its
 * notes become the play list, and a routine then loads the samples that these notes need. The list
 * has to be filled before that routine starts, because the samples to load are worked out from it.
 */
#include "songs/test_scenes/test_midi_player.h"

#include <algorithm>

#include "core/keys/crypto_helper.h"
#include "platform/data/assets.h"
#include "platform/host/input.h"
#include "songs/catalog/instrument_config_model.h"
#include "songs/midi/midi_parser.h"
#include "songs/sound/midi_player.h"
#include "state/game_manager.h"

namespace tessaly::songs {
namespace {

// Kept against a plainly wrong result: a scene opened by itself has had no start-up, and without the instrument table
// and the samples no press would sound.
void UseBuiltInInstruments() {
  // A reference, so the assignment below fills the game manager's own slot; a table that is
  // already there is kept.
  auto& instruments = state::GameManager::Instance()->InstrumentConfig;
  if (instruments) return;
  instruments = std::make_shared<InstrumentConfigModel>();
  instruments->LoadFromAssetPath("GameData/instrumentconfig");
  MidiPlayer::Instance()->CopySoundFirstTime();
}

}  // namespace

void AudioMidiNotePlayer::InitMidi(ByteView midi) {
  playList = MidiParser::ParseNotesDataNoGameManager(midi, "Piano").Accompaniment();
  curIndex = 0;
}

void AudioMidiNotePlayer::PlaySound() {
  // With an empty list the index would point at nothing and the modulo below would divide by zero.
  if (playList.empty()) return;
  MidiPlayer::Instance()->PlayPianoNotes(curIndex, {playList[curIndex]}, 1, 1, 0);
  // With three notes the index runs 0, 1, 2 and then 0 again.
  curIndex = (curIndex + 1) % static_cast<int>(playList.size());
}

REGISTER_CLASS(TestMidiPlayer);

void TestMidiPlayer::OnStarted() {
  const auto song = Resources::Read("songs/test_encrypted.mid");
  if (!song || song->empty()) return;
  const Bytes midi = core::CryptoHelper::DeCryptMidiFile(AsBytes(*song));
  Log::Error("load file success");
  UseBuiltInInstruments();
  NotePlayer.InitMidi(midi);
  StartRoutine(PreloadMidiSound());
}

void TestMidiPlayer::OnFrame() {
  // Several fingers that land in the same frame sound one note, not one each.
  if (std::ranges::count(Input::Touches(), TouchPhase::Began, &Touch::phase) > 0) NotePlayer.PlaySound();
}

Routine TestMidiPlayer::PreloadMidiSound() {
  co_await Seconds(1);
  co_await MidiPlayer::Instance()->IELoadPianoSound(NotePlayer.GetSoundList());
}

}  // namespace tessaly::songs
