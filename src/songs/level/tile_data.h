// One tile of a level.
#pragma once

#include "platform/base/enum.h"
#include "songs/midi/note_data.h"

namespace tessaly::songs {

NAMED_ENUM(TileType, Empty, Normal, Tapped, Bonus, Heart, Error, LongNoteHead, LongNote, LongNoteTapped, Dual, Big);

struct TileData {
  NoteList notes;                       ///< What sounds when the tile is tapped.
  TileType type = TileType::Empty;      ///< Normal or LongNote.
  TileType subType = TileType::Normal;  ///< Normal, Dual (one of two side by side) or Big.
  float soundDelay = 0;                 ///< Seconds before its notes sound: the second of a pair waits.
  float startTime = 0;                  ///< Seconds.
  float startTimeInTicks = 0;
  int durationInTicks = 0;
  float duration = 0;  ///< Seconds.
  int score = 0;
  int duetNode = 0;
  int indexMidi = 0;  ///< Its position in the level.
};

using TileList = std::vector<std::shared_ptr<TileData>>;

}  // namespace tessaly::songs
