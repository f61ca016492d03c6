/*
 * Holds what the conversion of score strings fills in: the tiles, the notes made, and for a tile
 * the list of notes that sound with it. Lists are keyed by the tile's pointer, so two tiles with
 * equal contents keep separate lists. Tiles must be in `trackView`, in order of tick, before other
 * notes are matched to them by tick.
 */
#include "songs/score/stave_data.h"

#include "platform/base/log.h"
#include "platform/time/time.h"

namespace tessaly::songs {

void StaveChapterData::Reflect(Type<StaveChapterData>& type) {
  type.Field("id", &StaveChapterData::id)
      .Field("baseBeats", &StaveChapterData::baseBeats)
      .Field("scores", &StaveChapterData::scores)
      .Field("instruments", &StaveChapterData::instruments)
      .Field("alternatives", &StaveChapterData::alternatives)
      .Field("bpm", &StaveChapterData::bpm);
}

void StaveAuditionData::Reflect(Type<StaveAuditionData>& type) {
  type.Field("start", &StaveAuditionData::start).Field("end", &StaveAuditionData::end);
}

void StaveJsonData::Reflect(Type<StaveJsonData>& type) {
  type.Field("baseBpm", &StaveJsonData::baseBpm)
      .Field("musics", &StaveJsonData::musics)
      .Field("audition", &StaveJsonData::audition);
}

NoteList StaveDuetNote::GetSuiableSoundPlay() {
  const auto now = static_cast<float>(Time::Real());
  if (now - lastTimeCheck > 3) index = 0;
  lastTimeCheck = now;
  const auto& version = index++ % 2 == 0 ? note1 : note2;
  return version ? *version : NoteList{};
}

// A rest still leaves its tile an entry, with an empty list.
void StaveConvertData::AddNote(const std::shared_ptr<NoteData>& keyNode, const std::shared_ptr<NoteData>& add) {
  NoteList& notes = *AddEmptyKey(keyNode);
  if (add->nodeID != kRestNote) notes.push_back(add);
}

const std::shared_ptr<NoteList>& StaveConvertData::AddEmptyKey(const std::shared_ptr<NoteData>& keyNode) {
  auto& notes = dicNotePlay[keyNode];
  if (!notes) notes = std::make_shared<NoteList>();
  return notes;
}

// With tiles at ticks 0, 480 and 960, a note at 700 goes to the tile at 480 and one at 2000 to the
// last. Of tiles that share a tick, the first takes a note on that very tick. A note before the
// first tile is logged and dropped.
void StaveConvertData::AddSubForViewNote(const std::shared_ptr<NoteData>& noteAdd) {
  const int tick = noteAdd->tickAppear;
  for (std::size_t i = 0; i < trackView.size(); ++i) {
    const int start = trackView[i]->tickAppear;
    const bool beforeNext = i + 1 == trackView.size() || tick < trackView[i + 1]->tickAppear;
    if (tick == start || (tick > start && beforeNext)) return AddNote(trackView[i], noteAdd);
  }
  Log::Error("DDDDD:Super error");
}

void StaveConvertData::AddNoteDuetCache(int location, int index, std::shared_ptr<NoteList> notes) {
  StaveDuetNote& duet = dicDuetNote.try_emplace(location, location).first->second;
  // Any index but 0 fills the second slot, so a third version replaces the second.
  if (index == 0) {
    duet.AddNote1(std::move(notes));
  } else {
    duet.AddNote2(std::move(notes));
  }
}

}  // namespace tessaly::songs
