// Turns the notes of a song's tile track into tiles, each with the accompaniment that sounds when it is tapped.
#pragma once

#include "songs/level/tile_data.h"

namespace tessaly::songs {

/// Keeps about one group of simultaneous notes in `difficultyRatio`, and lengthens the kept notes (in place) over the
/// skipped ones. A ratio below 1 keeps a group more than once. A ratio of 0 counts as 1, and so does one below 0 or one
/// that is not finite, by which the walk would go backwards or nowhere; one below 1/128 counts as 1/128.
NoteList ThinByRatio(const NoteList& noteData, float difficultyRatio);

/// Gives the tile the notes that start on `tickAppear`, and those after it that start before `tickEnd`. The list is
/// walked from its start whatever `startSearchIndex` says. Returns the position of the note that ended the walk, -1
/// when none did, and 0 for an empty list.
int AddConcurrentMidiDataByTick(TileData& tile, const NoteList& playbackData, int tickAppear, int tickEnd,
                                int startSearchIndex);

/// Works a group of simultaneous notes at a time, so that its caller can spread a song over frames.
class TileBuilder {
 public:
  /// Both lists are in time order and outlive the builder. `ticksPerTile` is at least 1.
  TileBuilder(const NoteList& tileNotes, const NoteList& playbackData, int ticksPerTile);

  bool IsDone() const { return nextNote >= tileNotes.size(); }
  float Progress() const { return static_cast<float>(nextNote) / static_cast<float>(tileNotes.size()); }
  /// One note gives a tile, two a pair, three one big tile, and more nothing.
  void AddNextGroup();
  TileList TakeTiles() { return std::move(tiles); }

 private:
  void AddTile(const NoteData& note, TileType subType, int firstTick, int endTick, float soundDelay, std::size_t index);

  const NoteList& tileNotes;
  const NoteList& playbackData;
  float ticksPerTile;
  std::size_t nextNote = 0;
  TileList tiles;
};

}  // namespace tessaly::songs
