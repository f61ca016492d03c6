#include "songs/midi/note_pairing.h"

#include <utility>

#include "platform/base/log.h"

namespace tessaly::songs {

std::vector<PairedNote> PairNotes(const BinaryContentTrack& track) {
  // Kept so that one channel's end never cuts another channel's note, a plainly wrong result: a note-off ends the
  // note of its own key on its own channel, as in the standard file format. Indexed by channel, then key.
  std::vector<std::vector<const BinaryContentEvent*>> sounding(16 * 256);
  std::vector<PairedNote> notes;
  bool warned = false;
  for (const BinaryContentEvent& event : track.midiEvents) {
    if (event.midiChannelEvent != MidiChannelEvent::Note_On && event.midiChannelEvent != MidiChannelEvent::Note_Off)
      continue;
    auto& starts = sounding[(event.channel & 0x0F) * 256 + event.parameter1];
    if (event.midiChannelEvent == MidiChannelEvent::Note_On) {
      starts.push_back(&event);
      continue;
    }
    // Kept so that a real file with a stray end is not refused whole, a plainly wrong result: writers leave such ends,
    // which sound nothing, and skipping them keeps every note that began.
    if (starts.empty()) {
      if (!std::exchange(warned, true)) {
        Log::Warning(
            "A note ends that never began: key {} on channel {} at tick {}. Such ends are skipped in this track",
            event.parameter1, event.channel, event.deltaTimeFromStart);
      }
      continue;
    }
    const BinaryContentEvent& start = *starts.back();
    starts.pop_back();
    notes.push_back({start.channel, start.parameter1, start.parameter2, start.deltaTimeFromStart,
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
  const BinaryContentHeader& header = file.MidiHeader();
  // Kept so that a file timed in frames is not played at a made-up speed, a plainly wrong result.
  if (header.TimeFormat == MidiTimeFormat::FamesPerSecond) {
    if (header.TicksPerFrame() == 0) throw MidiLoadError("A frame has 0 ticks");
    return 1 / (header.FramesPerSecond() * static_cast<float>(header.TicksPerFrame()));
  }
  const std::uint32_t tempo = FirstTempo(file).value_or(file.MicroSecondsPerQuarterNote());
  const int resolution = header.deltaTicksPerQuarterNote;
  if (tempo == 0) throw MidiLoadError("The tempo is 0");
  if (resolution == 0) throw MidiLoadError("A quarter note has 0 ticks");
  return static_cast<float>(tempo) / 1'000'000.0f / static_cast<float>(resolution);
}

float TicksPerQuarterNote(const BinaryContentFile& file) {
  const BinaryContentHeader& header = file.MidiHeader();
  if (header.TimeFormat == MidiTimeFormat::TicksPerBeat) return static_cast<float>(header.deltaTicksPerQuarterNote);
  const std::uint32_t tempo = FirstTempo(file).value_or(file.MicroSecondsPerQuarterNote());
  return static_cast<float>(tempo) / 1'000'000.0f * header.FramesPerSecond() *
         static_cast<float>(header.TicksPerFrame());
}

}  // namespace tessaly::songs
