/*
 * Finds songs by id or position and suggests up to two to follow the current one. A random song
 * from the unlock cache comes first, and trial songs fill the rest. Suggesting also trims the
 * trial cache, which loses songs that already have a star or a crown.
 */
#include "songs/catalog/song_config_data.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/time/random.h"
#include "songs/catalog/player_facts.h"

namespace tessaly::songs {
namespace {

constexpr std::size_t kSuggestions = 2;
constexpr std::size_t kCandidates = 5;

/// Removes one id at random and returns it.
int Draw(std::vector<int>& ids) {
  // The list must not be empty.
  const auto drawn = ids.begin() + Random::Range(0, static_cast<int>(ids.size()));
  const int id = *drawn;
  ids.erase(drawn);
  return id;
}

}  // namespace

std::shared_ptr<SongDataModel> SongConfigData::GetSongDataItemById(int id) const {
  // Until the index is built, the answer is no song.
  return IsFieldIndexed("ID") ? FindRecordByIndex("ID", id) : nullptr;
}

std::shared_ptr<SongDataModel> SongConfigData::GetSongDataItemByIndex(int index) const {
  return index >= 0 && index < Count() ? songList[index] : nullptr;
}

std::shared_ptr<SongDataModel> SongConfigData::GetSongDataDefault() const {
  Log::Error("Get Song Data Default");
  // The last song stands in as the default; an empty list gives position -1, and so none.
  return GetSongDataItemByIndex(Count() - 1);
}

void SongConfigData::AddCachedUnlockSong(int id) {
  if (std::ranges::count(cacheSongUnlock, id) == 0) cacheSongUnlock.push_back(id);
}

SongList SongConfigData::GetSongsForRecommend(int curSongId) {
  SongList songs;
  const auto suggest = [&](int id) {
    // Ids without a song are skipped, and so is whatever comes after the second suggestion.
    if (auto song = GetSongDataItemById(id); song && songs.size() < kSuggestions) songs.push_back(std::move(song));
  };
  // A copy, so that drawing leaves the cache intact.
  std::vector<int> unlocked = cacheSongUnlock;
  std::erase(unlocked, curSongId);
  if (!unlocked.empty()) suggest(Draw(unlocked));
  for (const int id : TrialSuggestions(curSongId)) suggest(id);
  return songs;
}

std::vector<int> SongConfigData::TrialSuggestions(int curSongId) {
  std::vector<int> ids;
  if (!isInitCacheTrial) {
    for (const auto& song : songList) {
      if (song->isTrial && song->ID != curSongId) ids.push_back(song->ID);
    }
    return ids;
  }

  const PlayerFacts& player = PlayerFacts::Current();
  // With exactly one song started in this run, all trial songs without a score are offered in
  // cache order, with no draw.
  if (player.PlayCount() == 1) {
    for (const int id : cacheTrial) {
      if (id != curSongId && player.ProgressOf(id).score < 1) ids.push_back(id);
    }
    return ids;
  }

  std::vector<int> candidates;
  // Walks a copy because the loop erases from `cacheTrial`.
  for (const int id : std::vector(cacheTrial)) {
    // Once five candidates are found, the later songs are not examined and stay cached.
    if (id == curSongId || candidates.size() == kCandidates) continue;
    if (const SongProgress progress = player.ProgressOf(id); progress.stars > 0 || progress.crowns > 0) {
      std::erase(cacheTrial, id);
    } else {
      candidates.push_back(id);
    }
  }
  while (!candidates.empty() && ids.size() < kSuggestions) ids.push_back(Draw(candidates));
  return ids;
}

}  // namespace tessaly::songs
