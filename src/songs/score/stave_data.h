// Levels written as score strings instead of MIDI: the song document, and what its conversion gives.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/reflect.h"
#include "songs/midi/note_data.h"

namespace tessaly::songs {

struct StaveChapterData {
  static void Reflect(Type<StaveChapterData>& type);

  int id = 0;
  float baseBeats = 0;
  std::vector<std::string> scores;
  std::vector<std::string> instruments;  ///< One per score.
  std::vector<std::string> alternatives;
  float bpm = 0;
};

/// The ranges of the song's preview.
struct StaveAuditionData {
  static void Reflect(Type<StaveAuditionData>& type);

  std::vector<float> start;
  std::vector<float> end;
};

struct StaveJsonData {
  static void Reflect(Type<StaveJsonData>& type);

  int baseBpm = 0;
  std::vector<StaveChapterData> musics;
  StaveAuditionData audition;
};

/// Note ids that are no pitch.
inline constexpr int kRestNote = 200;
inline constexpr int kUnknownNote = 201;
inline constexpr int kDuetNote = 202;

/// A tile with two versions of its sound.
struct StaveDuetNote {
  explicit StaveDuetNote(int location) : location(location) {}

  void AddNote1(std::shared_ptr<NoteList> notes) { note1 = std::move(notes); }
  void AddNote2(std::shared_ptr<NoteList> notes) { note2 = std::move(notes); }

  /// The versions take turns; after a pause of more than 3 s the first one comes again.
  NoteList GetSuiableSoundPlay();

  int location;
  std::shared_ptr<NoteList> note1, note2;
  int index = 0;
  float lastTimeCheck = 0;  ///< Real seconds since the game started.
};

/// From a tile's note to the notes that sound with it. Duets share these lists, and so see the notes added later.
using PlayLists = std::map<std::shared_ptr<NoteData>, std::shared_ptr<NoteList>>;
using Duets = std::map<int, StaveDuetNote>;

struct StaveConvertData {
  explicit StaveConvertData(float timePerTiles) : timePerTiles(timePerTiles) {}

  /// Rests are never added.
  void AddNote(const std::shared_ptr<NoteData>& keyNode, const std::shared_ptr<NoteData>& add);
  const std::shared_ptr<NoteList>& AddEmptyKey(const std::shared_ptr<NoteData>& keyNode);
  /// Gives the note to the tile that it starts in.
  void AddSubForViewNote(const std::shared_ptr<NoteData>& noteAdd);
  void AddNoteDuetCache(int location, int index, std::shared_ptr<NoteList> notes);

  NoteList trackView;  ///< The tiles.
  NoteList trackPlay;  ///< Every note made.
  PlayLists dicNotePlay;
  Duets dicDuetNote;
  float timePerTiles;  ///< Seconds.
};

}  // namespace tessaly::songs
