// What both note extractors ask of a MIDI file: its one tempo, and its notes as pairs of events.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "songs/midi/binary_content_file.h"

namespace tessaly::songs {

struct PairedNote {
  std::uint8_t channel;
  std::uint8_t key;
  std::uint8_t velocity;
  std::uint64_t startTick;
  std::uint64_t ticks;
};

/// The notes of a track in the order of their ends. An end belongs to the latest note of its key and channel that is
/// still sounding; a note that no end is left for ends where its key is next struck on its channel, or at the end of
/// the track. An end without a start is skipped, with one warning a track.
std::vector<PairedNote> PairNotes(const BinaryContentTrack& track);

/// Microseconds per quarter note of the first tempo event. Later changes of tempo are not followed anywhere.
std::optional<std::uint32_t> FirstTempo(const BinaryContentFile& file);

/// At the first tempo, or at 120 beats per minute; a file timed in frames has ticks of one length whatever the tempo.
/// Throws MidiLoadError when the tempo or the resolution is 0.
float SecondsPerTick(const BinaryContentFile& file);
/// The header's, or for a file timed in frames as many as last a quarter note at the first tempo.
float TicksPerQuarterNote(const BinaryContentFile& file);

}  // namespace tessaly::songs
