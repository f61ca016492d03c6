#include "songs/midi/note_pairing.h"

#include <algorithm>
#include <utility>

#include "platform/base/log.h"

namespace tessaly::songs {

std::vector<PairedNote> PairNotes(const BinaryContentTrack& track) {
  const std::vector<BinaryContentEvent>& events = track.midiEvents;
  // Kept so that one channel's end never cuts another channel's note, a plainly wrong result: a note-off ends the
  // note of its own key on its own channel, as in the standard file format. Indexed by channel, then key; each holds
  // positions in `events`.
  std::vector<std::vector<std::size_t>> sounding(16 * 256);
  std::vector<std::size_t> lastStrike(16 * 256, events.size());
  std::vector<std::size_t> nextStrike(events.size(), events.size());
  struct Ended {
    std::size_t end, start;  ///< Positions in `events`; `events.size()` is the end of the track.
    PairedNote note;
  };
  std::vector<Ended> notes;
  const auto note = [&](std::size_t start, std::size_t end) {
    const BinaryContentEvent& on = events[start];
    const std::uint64_t endTick = end < events.size() ? events[end].deltaTimeFromStart : track.totalTime;
    notes.push_back(
        {end,
         start,
         {on.channel, on.parameter1, on.parameter2, on.deltaTimeFromStart, endTick - on.deltaTimeFromStart}});
  };

  bool warned = false;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const BinaryContentEvent& event = events[i];
    if (event.midiChannelEvent != MidiChannelEvent::Note_On && event.midiChannelEvent != MidiChannelEvent::Note_Off)
      continue;
    const std::size_t slot = (event.channel & 0x0F) * 256 + event.parameter1;
    auto& starts = sounding[slot];
    if (event.midiChannelEvent == MidiChannelEvent::Note_On) {
      if (lastStrike[slot] < events.size()) nextStrike[lastStrike[slot]] = i;
      lastStrike[slot] = i;
      starts.push_back(i);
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
    note(starts.back(), i);
    starts.pop_back();
  }

  // Kept so that a note struck again before its end is not lost, a plainly wrong result: some writers strike a key
  // anew and end it once, so that the earlier start would never end. It ends where its key is next struck on its
  // channel, or at the end of the track.
  bool mended = false;
  for (const std::vector<std::size_t>& starts : sounding) {
    for (const std::size_t start : starts) note(start, nextStrike[start]);
    mended = mended || !starts.empty();
  }
  if (mended) std::ranges::sort(notes, {}, [](const Ended& ended) { return std::pair(ended.end, ended.start); });

  std::vector<PairedNote> paired;
  paired.reserve(notes.size());
  for (const Ended& ended : notes) paired.push_back(ended.note);
  return paired;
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
