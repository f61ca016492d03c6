// A sound test without tiles: each press sounds the next note of a song. `scripts/run --scene MidiTest` runs it.
#pragma once

#include "platform/base/bytes.h"
#include "platform/scene/component.h"
#include "songs/midi/note_data.h"

namespace tessaly::songs {

class AudioMidiNotePlayer {
 public:
  /// Takes every note of a plain MIDI file but those of the tile track.
  void InitMidi(ByteView midi);
  SampleList GetSoundList() const { return SamplesOf(playList); }
  /// Sounds the next note; after the last comes the first.
  void PlaySound();

 private:
  NoteList playList;
  int curIndex = 0;
};

class TestMidiPlayer : public Component {
 private:
  void OnStarted() override;
  void OnFrame() override;
  Routine PreloadMidiSound();

  AudioMidiNotePlayer NotePlayer;
};

}  // namespace tessaly::songs
