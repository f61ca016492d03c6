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
  for (const BinaryContentTrack& track : file.Tracks()) names.push_back(track.trackName.value_or(""));
  return names;
}

TrackNames NamesForSong(const BinaryContentFile& file, const SongDataModel& song) {
  const std::string& defaultInstrument = state::Configs().InstrumentNameDefault;
  const auto& tracks = file.Tracks();
  TrackNames names = OwnNames(file);
  if (song.midiType == 1) {
    if (names.size() > 0) names[0] = defaultInstrument;
    if (names.size() > 1) names[1] = NoteTrackView;
    return names;
  }

  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (tracks[i].notesPlayed == 0) names[i].clear();
    if (names[i] == NoteTrackView) return names;
    if (tracks[i].trackName && tracks[i].notesPlayed > 0) candidates.push_back(i);
  }
  if (candidates.empty()) return names;
  for (const std::size_t i : candidates) names[i] = defaultInstrument;
  names[std::ranges::min(candidates, {}, [&](std::size_t i) { return tracks[i].notesPlayed; })] = NoteTrackView;
  return names;
}

void ReplaceInstruments(TrackNames& names, const std::string& replaced, const std::string& instrument) {
  if (replaced.empty() || instrument.empty()) return;
  const std::vector<std::string> list = Split(replaced, ',');
  std::ranges::replace_if(
      names, [&](const std::string& name) { return !name.empty() && std::ranges::count(list, name) > 0; }, instrument);
}

MidiData ReadTempo(const BinaryContentFile& file) {
  MidiData data{.beatsPerMinute = 120, .deltaTickPerQuarterNote = TicksPerQuarterNote(file), .denominator = 2};
  const auto signatures = file.getAllMidiEventsofType(MidiChannelEvent::None, MidiMetaEvent::Time_Signature, true);
  if (!signatures.empty()) {
    const auto* power = std::get_if<std::uint8_t>(&signatures.front()->Parameters[1]);
    if (!power) throw MidiLoadError("The time signature has no denominator");
    data.denominator = *power;
  }
  if (const auto tempo = FirstTempo(file)) {
    data.beatsPerMinute = 60'000'000.0f / static_cast<float>(*tempo) * (std::ldexp(1.0f, data.denominator) * 0.25f);
  }
  if (!std::isfinite(data.beatsPerMinute)) throw MidiLoadError("The tempo is out of range");
  return data;
}

std::shared_ptr<NoteData> MakeNote(const PairedNote& played, float secondsPerTick, float maxVelocityVolume) {
  const auto ticks = static_cast<float>(played.ticks);
  const float volume = std::trunc(played.velocity / kFullVelocity * 100) / 100;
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
    if (filter && std::ranges::count(*filter, i) == 0) continue;
    const std::vector<PairedNote> played = PairNotes(file.Tracks()[i]);
    const std::string& name = names[i];
    if (name.empty() || data.notesData.contains(name)) continue;

    const auto instrument = FindInstrument(name);
    const float factor = song.InstrumentVolume(name);
    NoteList& notes = data.notesData[name];
    for (const PairedNote& pair : played) {
      NoteData& note = *notes.emplace_back(MakeNote(pair, secondsPerTick, maxVelocityVolume));
      note.instrumentName = name;
      note.ScaleVolume(factor);
      if (instrument) instrument->Assign(note);
    }
  }
  return data;
}

}  // namespace

MidiData ParseNotesData(ByteView midi, const SongDataModel& song, const TrackFilter& tracksToParse) {
  const BinaryContentFile file(midi);
  TrackNames names = NamesForSong(file, song);
  ReplaceInstruments(names, song.replacement, PlayerFacts::Current().SelectedInstrument());
  return Extract(file, names, song, tracksToParse, 1);
}

MidiData ParseNotesDataNoGameManager(ByteView midi, const std::string& instrument, const TrackFilter& tracksToParse) {
  const BinaryContentFile file(midi);
  TrackNames names = OwnNames(file);
  ReplaceInstruments(names, instrument, instrument);
  return Extract(file, names, {}, tracksToParse, std::numeric_limits<float>::max());
}

}  // namespace MidiParser
}  // namespace tessaly::songs
