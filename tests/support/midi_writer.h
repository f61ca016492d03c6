// Writes small Standard MIDI Files.
#pragma once

#include <optional>

#include "platform/base/bytes.h"

namespace tessaly::test {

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

}  // namespace tessaly::test
