#include "songs/level/tile_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

namespace tessaly::songs {
namespace {

/// A note within this share of one row is a tap; a longer one is a hold and a shorter one nothing.
constexpr float kTickTolerance = 0.125f;

/// Ticks come from a file and may be anything, so their sums wrap instead of overflowing.
int AddTicks(int ticks, std::int64_t more) { return static_cast<int>(ticks + more); }

/// Lengthens `kept` over the notes from `firstSkipped` up to `nextKept`.
void Lengthen(std::span<const std::shared_ptr<NoteData>> kept, const NoteList& notes, std::size_t firstSkipped,
              std::size_t nextKept) {
  float seconds = 0;
  std::int64_t ticks = 0;
  for (std::size_t i = firstSkipped; i < nextKept; ++i) {
    if (i > firstSkipped && notes[i]->tickAppear == notes[firstSkipped]->tickAppear) continue;
    seconds += notes[i + 1]->timeAppear - notes[i]->timeAppear;
    ticks += std::int64_t{notes[i + 1]->tickAppear} - notes[i]->tickAppear;
  }
  for (const auto& note : kept) {
    note->duration += seconds;
    note->durationInTick = AddTicks(note->durationInTick, ticks);
  }
}

/// The smallest step of the thinning walk, in notes.
constexpr float kSmallestTileRatio = 1 / 128.0f;

}  // namespace

NoteList ThinByRatio(const NoteList& noteData, float difficultyRatio) {
  // Kept so that a ratio that is not finite cannot turn the walk's position into no index at all (a crash). 0 means
  // every note, and a walk backwards by a ratio below 0 would never end.
  float ratio = std::isfinite(difficultyRatio) && difficultyRatio > 0 ? difficultyRatio : 1;
  // Kept so that a tiny ratio in a song's record cannot fill the memory with copies of each group (a crash): below
  // 1/128 a group is kept 128 times, as at 1/128.
  ratio = std::max(ratio, kSmallestTileRatio);
  NoteList kept;
  std::span<const std::shared_ptr<NoteData>> previous;
  std::size_t firstSkipped = 1;
  for (float position = 0; position < static_cast<double>(noteData.size());) {
    const auto first = static_cast<std::size_t>(position);
    std::size_t end = first + 1;
    while (end < noteData.size() && noteData[end]->tickAppear == noteData[first]->tickAppear) ++end;

    Lengthen(previous, noteData, firstSkipped, first);
    previous = std::span(noteData).subspan(first, end - first);
    kept.insert(kept.end(), previous.begin(), previous.end());
    firstSkipped = end;
    // Far into a huge track a small ratio is less than a float can add.
    const float smallestStep = std::nextafter(position, std::numeric_limits<float>::infinity());
    position = std::max(position + (static_cast<float>(previous.size() - 1) + ratio), smallestStep);
  }
  return kept;
}

int AddConcurrentMidiDataByTick(TileData& tile, const NoteList& playbackData, int tickAppear, int tickEnd,
                                int /*startSearchIndex*/) {
  if (playbackData.empty()) return 0;
  for (std::size_t i = 0; i < playbackData.size(); ++i) {
    const NoteData& note = *playbackData[i];
    if (note.tickAppear < tickAppear) continue;
    if (note.tickAppear > tickAppear && note.tickAppear >= tickEnd) return static_cast<int>(i);
    tile.notes.push_back(playbackData[i]);
  }
  return -1;
}

TileBuilder::TileBuilder(const NoteList& tileNotes, const NoteList& playbackData, int ticksPerTile)
    : tileNotes(tileNotes), playbackData(playbackData), ticksPerTile(static_cast<float>(ticksPerTile)) {
  tiles.reserve(1000);
}

void TileBuilder::AddNextGroup() {
  const std::size_t first = nextNote;
  const NoteData& note = *tileNotes[first];
  while (++nextNote < tileNotes.size() && tileNotes[nextNote]->timeAppear == note.timeAppear) continue;
  const std::size_t size = nextNote - first;

  // A tile's sound reaches to the next group. The song's last note reaches to its own end; a last group, nowhere.
  const int start = note.tickAppear;
  const int end = !IsDone()   ? tileNotes[nextNote]->tickAppear
                  : size == 1 ? AddTicks(start, note.durationInTick)
                              : start;

  if (size == 1) {
    AddTile(note, TileType::Normal, start, end, 0, first);
  } else if (size == 2) {
    const int middle = AddTicks(start, static_cast<int>(static_cast<float>(note.durationInTick) * 0.5f));
    for (const std::size_t index : {first, first + 1}) {
      if (index % 2 == 0) {
        AddTile(note, TileType::Dual, start, middle, 0, index);
      } else {
        AddTile(note, TileType::Dual, middle, end, note.duration * 0.5f, index);
      }
    }
  } else if (size == 3 && tiles.size() >= 2 && tiles.back()->startTimeInTicks != static_cast<float>(start)) {
    AddTile(note, TileType::Big, start, end, 0, first);
  }
}

void TileBuilder::AddTile(const NoteData& note, TileType subType, int firstTick, int endTick, float soundDelay,
                          std::size_t index) {
  const double ticks = note.durationInTick;
  if (firstTick < 0 || endTick < 0 || ticks < std::floor(ticksPerTile * (1 - kTickTolerance))) return;
  const bool isHold = ticks > std::ceil(ticksPerTile * (1 + kTickTolerance));
  // Halves round to the even neighbour.
  const float rows = std::nearbyint(static_cast<float>(note.durationInTick) / ticksPerTile);

  TileData tile{.type = isHold ? TileType::LongNote : TileType::Normal,
                .subType = subType,
                .soundDelay = soundDelay,
                .startTime = note.timeAppear,
                .startTimeInTicks = static_cast<float>(note.tickAppear),
                .durationInTicks = note.durationInTick,
                .duration = note.duration,
                // Kept so that a hold of billions of rows is no crash: the count would not fit the score.
                .score = isHold ? static_cast<int>(std::min(rows, 1e9f)) : 1,
                .duetNode = note.duetNode,
                .indexMidi = static_cast<int>(tiles.size())};
  AddConcurrentMidiDataByTick(tile, playbackData, firstTick, endTick, static_cast<int>(index));
  tiles.push_back(std::make_shared<TileData>(std::move(tile)));
}

}  // namespace tessaly::songs
