// Turns a plain MIDI file into one list of notes per instrument, each note mapped to the sample that sounds it.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "platform/base/ordered_map.h"
#include "songs/catalog/song_data_model.h"
#include "songs/midi/note_data.h"

namespace tessaly::songs {

struct MidiData {
  /// The notes of every track but the tiles', in time order.
  NoteList Accompaniment() const;

  std::string songName;
  float delay = 0;
  float beatsPerMinute = 0;  ///< A beat is the note of the time signature's denominator.
  float deltaTickPerQuarterNote = 0;
  int denominator = 0;  ///< As a power of two: 2 is a quarter note.
  /// By instrument, in the order of the file; each list is in the order of the notes' ends.
  OrderedMap<std::string, NoteList> notesData;
};

/// Both parsers use the game's instrument table, and throw MidiLoadError for a file that makes no sense.
namespace MidiParser {

/// The track whose notes are tiles, and never sound.
inline constexpr std::string_view NoteTrackView = "View";

/// The tracks to read, by position; none means all.
using TrackFilter = std::optional<std::vector<int>>;

/// The tile track is the one named "View", or else the named one with the fewest notes; a song of `midiType` 1 has it
/// second. The song also says which tracks the player's instrument takes over, and how loud each instrument is.
MidiData ParseNotesData(ByteView midi, const SongDataModel& song, const TrackFilter& tracksToParse = {});

/// The instrument under which track `i` is kept, or none to drop it. `correctIdx` is the tile track that the notes
/// chose, or -1 when a track is named "View" (or none is named): then every track keeps its name. A song of
/// `midiType` 1 has the default instrument first and the tiles second.
std::optional<std::string> GetTrackNameFromConfig(int i, const std::optional<std::string>& trackNameDefault,
                                                  int correctIdx, const SongDataModel& song);
/// The track's own name.
std::optional<std::string> GetTrackNameFromConfigNoGameManager(int i,
                                                               const std::optional<std::string>& trackNameDefault);

/// Without a song or a player: every track keeps its name.
MidiData ParseNotesDataNoGameManager(ByteView midi, const std::string& instrument,
                                     const TrackFilter& tracksToParse = {});

}  // namespace MidiParser
}  // namespace tessaly::songs
