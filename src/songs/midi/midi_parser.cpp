/*
 * Turns a decoded MIDI file into lists of notes keyed by instrument name. Both parsers first make
 * one name per track, by position, then let ReplaceInstruments swap some of them, and Extract
 * pairs the notes of each track and files them under its name. An empty name drops the track, and
 * when two tracks share a name the first one read keeps it. The notes of the tile track go under
 * NoteTrackView, which Accompaniment leaves out.
 */
#include "songs/midi/midi_parser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/text.h"
#include "songs/catalog/instrument_config_model.h"
#include "songs/catalog/player_facts.h"
#include "songs/midi/note_pairing.h"
#include "state/game_manager.h"

namespace tessaly::songs {

NoteList MidiData::Accompaniment() const {
  NoteList all;
  for (const auto& [name, notes] : notesData) {
    if (name != MidiParser::NoteTrackView) all.insert(all.end(), notes.begin(), notes.end());
  }
  // The lists are joined one after another, so their notes are in time order only after this sort.
  SortByTime(all);
  return all;
}

namespace MidiParser {
namespace {

constexpr float kFullVelocity = 116;

/// The instrument of each track. A track with an empty name is dropped.
using TrackNames = std::vector<std::string>;

TrackNames OwnNames(const BinaryContentFile& file) {
  TrackNames names;
  for (int i = 0; i < std::ssize(file.Tracks()); ++i)
    names.push_back(GetTrackNameFromConfigNoGameManager(i, file.Tracks()[i].trackName).value_or(""));
  return names;
}

/// The track named "View" (then -1), or else the named track with the fewest notes. A named track without notes loses
/// its name on the way, unless it comes after the one named "View".
int ChooseTileTrack(std::vector<std::optional<std::string>>& names, const BinaryContentFile& file) {
  // Stays -1 when no named track has notes, which leaves the names as they are.
  int correctIdx = -1;
  std::uint32_t fewest = std::numeric_limits<std::int32_t>::max();
  for (int i = 0; i < std::ssize(names); ++i) {
    const std::uint32_t notes = file.Tracks()[i].notesPlayed;
    if (!names[i]) continue;
    if (notes == 0) {
      // Without this, a track with no notes could later be given the default instrument's name and
      // keep a track that has notes from using it.
      names[i].reset();
    } else if (*names[i] == NoteTrackView) {
      // The comparison is strict, so the first of equals wins: counts of 300, 120 and 120 choose
      // index 1.
      return -1;
    } else if (notes < fewest) {
      fewest = notes;
      correctIdx = i;
    }
  }
  return correctIdx;
}

TrackNames NamesForSong(const BinaryContentFile& file, const SongDataModel& song) {
  std::vector<std::optional<std::string>> own;
  for (const BinaryContentTrack& track : file.Tracks()) own.push_back(track.trackName);
  // The choice also clears names in `own`, so it has to come before the loop that reads them. A
  // song of type 1 has fixed positions and skips it.
  const int correctIdx = song.midiType == 1 ? -1 : ChooseTileTrack(own, file);
  TrackNames names;
  for (int i = 0; i < std::ssize(own); ++i)
    names.push_back(GetTrackNameFromConfig(i, own[i], correctIdx, song).value_or(""));
  return names;
}

void ReplaceInstruments(TrackNames& names, const std::string& replaced, const std::string& instrument) {
  // Kept for a player with no instrument: the tracks would be renamed to nothing and lose their notes (a plainly wrong
  // result), so they keep their own.
  if (replaced.empty() || instrument.empty()) return;
  const std::vector<std::string> list = Split(replaced, ',');
  // A name must equal a whole entry of the list. Empty names are passed over, since a match would
  // bring a dropped track back.
  std::ranges::replace_if(
      names, [&](const std::string& name) { return !name.empty() && std::ranges::count(list, name) > 0; }, instrument);
}

MidiData ReadTempo(const BinaryContentFile& file) {
  MidiData data{.beatsPerMinute = 120, .deltaTickPerQuarterNote = TicksPerQuarterNote(file), .denominator = 2};
  const auto signatures = file.getAllMidiEventsofType(MidiChannelEvent::None, MidiMetaEvent::Time_Signature, true);
  if (!signatures.empty()) {
    // The second slot holds the denominator's power, and is empty when the event's payload was too
    // short.
    const auto* power = std::get_if<std::uint8_t>(&signatures.front()->Parameters[1]);
    if (!power) throw MidiLoadError("The time signature has no denominator");
    data.denominator = *power;
  }
  if (const auto tempo = FirstTempo(file)) {
    // Converts quarter notes per minute to beats of the denominator. At 500000 microseconds and a
    // power of 3, an eighth, it is 120 * (8 * 0.25) = 240. Without a tempo event the 120 stands,
    // whatever the denominator.
    data.beatsPerMinute = 60'000'000.0f / static_cast<float>(*tempo) * (std::ldexp(1.0f, data.denominator) * 0.25f);
  }
  // A tempo of 0 divides to infinity, and a very large power overflows to it; both end here.
  if (!std::isfinite(data.beatsPerMinute)) throw MidiLoadError("The tempo is out of range");
  return data;
}

std::shared_ptr<NoteData> MakeNote(const PairedNote& played, float secondsPerTick, float maxVelocityVolume) {
  const auto ticks = static_cast<float>(played.ticks);
  // Cut to two decimals, not rounded: velocity 64 gives 55.17, then 0.55. Velocity 127 gives 1.09,
  // which the caller's maximum may lower.
  const float volume = std::trunc(played.velocity / kFullVelocity * 100) / 100;
  // The limit on durationInTick is taken in double because a float would round the largest int up
  // to 2^31, which no longer fits.
  return std::make_shared<NoteData>(
      NoteData{.timeAppear = secondsPerTick * static_cast<float>(played.startTick),
               .nodeID = played.key,
               .duration = secondsPerTick * ticks,
               .durationInTick = static_cast<int>(std::min<double>(ticks, std::numeric_limits<int>::max())),
               .tickAppear = static_cast<int>(played.startTick),
               .soundName = std::string(kEmptySound),
               .soundFolder = std::string(kEmptySound),
               .OldNodeId = played.key,
               .OldVolume = std::min(volume, maxVelocityVolume)});
}

MidiData Extract(const BinaryContentFile& file, const TrackNames& names, const SongDataModel& song,
                 const TrackFilter& filter, float maxVelocityVolume) {
  const float secondsPerTick = SecondsPerTick(file);
  MidiData data = ReadTempo(file);
  for (int i = 0; i < std::ssize(names); ++i) {
    // The filter is applied before the name is claimed, so a track left out does not block a later
    // one of the same name.
    if (filter && std::ranges::count(*filter, i) == 0) continue;
    const std::vector<PairedNote> played = PairNotes(file.Tracks()[i]);
    const std::string& name = names[i];
    if (name.empty() || data.notesData.contains(name)) continue;

    const auto instrument = FindInstrument(name);
    const float factor = song.InstrumentVolume(name);
    // Makes the entry even if no notes were paired, so the name is taken from here on.
    NoteList& notes = data.notesData[name];
    for (const PairedNote& pair : played) {
      NoteData& note = *notes.emplace_back(MakeNote(pair, secondsPerTick, maxVelocityVolume));
      note.instrumentName = name;
      note.ScaleVolume(factor);
      // A name without an instrument leaves the note with kEmptySound and its own key.
      if (instrument) instrument->Assign(note);
    }
  }
  return data;
}

}  // namespace

std::optional<std::string> GetTrackNameFromConfig(int i, const std::optional<std::string>& trackNameDefault,
                                                  int correctIdx, const SongDataModel& song) {
  const std::string& defaultInstrument = state::Configs().InstrumentNameDefault;
  if (song.midiType == 1) {
    if (i == 0) return defaultInstrument;
    if (i == 1) return std::string(NoteTrackView);
    return trackNameDefault;
  }
  if (!trackNameDefault || correctIdx < 0) return trackNameDefault;
  return i == correctIdx ? std::string(NoteTrackView) : defaultInstrument;
}

std::optional<std::string> GetTrackNameFromConfigNoGameManager(int,
                                                               const std::optional<std::string>& trackNameDefault) {
  return trackNameDefault;
}

MidiData ParseNotesData(ByteView midi, const SongDataModel& song, const TrackFilter& tracksToParse) {
  const BinaryContentFile file(midi);
  TrackNames names = NamesForSong(file, song);
  // Comes after the tile track is chosen, so that choice rests on the names in the file.
  ReplaceInstruments(names, song.replacement, PlayerFacts::Current().SelectedInstrument());
  return Extract(file, names, song, tracksToParse, 1);
}

MidiData ParseNotesDataNoGameManager(ByteView midi, const std::string& instrument, const TrackFilter& tracksToParse) {
  const BinaryContentFile file(midi);
  TrackNames names = OwnNames(file);
  ReplaceInstruments(names, instrument, instrument);
  // The empty song stands in for per-song settings, and the huge maximum leaves volumes above 1
  // uncapped, such as 1.09 for velocity 127.
  return Extract(file, names, {}, tracksToParse, std::numeric_limits<float>::max());
}

}  // namespace MidiParser
}  // namespace tessaly::songs
