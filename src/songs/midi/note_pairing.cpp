#include "songs/midi/note_pairing.h"

#include <array>

namespace tessaly::songs {

std::vector<PairedNote> PairNotes(const BinaryContentTrack& track) {
  std::array<std::vector<const BinaryContentEvent*>, 256> sounding;
  std::vector<PairedNote> notes;
  for (const BinaryContentEvent& event : track.midiEvents) {
    auto& starts = sounding[event.parameter1];
    if (event.midiChannelEvent == MidiChannelEvent::Note_On) starts.push_back(&event);
    if (event.midiChannelEvent != MidiChannelEvent::Note_Off) continue;
    if (starts.empty()) throw MidiLoadError("A note ends that never began");
    const BinaryContentEvent& start = *starts.back();
    starts.pop_back();
    notes.push_back({start.parameter1, start.parameter2, start.deltaTimeFromStart,
                     event.deltaTimeFromStart - start.deltaTimeFromStart});
  }
  return notes;
}

std::optional<std::uint32_t> FirstTempo(const BinaryContentFile& file) {
  const auto events = file.getAllMidiEventsofType(MidiChannelEvent::None, MidiMetaEvent::Tempo, true);
  if (events.empty()) return std::nullopt;
  return std::get<std::uint32_t>(events.front()->Parameters[0]);
}

float SecondsPerTick(const BinaryContentFile& file) {
  const std::uint32_t tempo = FirstTempo(file).value_or(file.MicroSecondsPerQuarterNote());
  const int resolution = file.MidiHeader().deltaTicksPerQuarterNote;
  if (tempo == 0) throw MidiLoadError("The tempo is 0");
  if (resolution == 0) throw MidiLoadError("A quarter note has 0 ticks");
  return static_cast<float>(tempo) / 1'000'000.0f / static_cast<float>(resolution);
}

}  // namespace tessaly::songs
