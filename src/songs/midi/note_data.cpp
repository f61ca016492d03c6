/*
 * Gathers the distinct samples that a note list uses, where the first note with a sound name
 * decides its folder, and orders notes by start time.
 */
#include "songs/midi/note_data.h"

#include <algorithm>
#include <unordered_set>

namespace tessaly::songs {

SampleList SamplesOf(const NoteList& notes) {
  SampleList samples;
  std::unordered_set<std::string_view> seen;
  for (const auto& note : notes) {
    if (seen.insert(note->soundName).second) samples.push_back({note->soundName, note->soundFolder});
  }
  return samples;
}

void SortByTime(NoteList& notes) {
  std::ranges::stable_sort(notes, {}, [](const auto& note) { return note->timeAppear; });
}

}  // namespace tessaly::songs
