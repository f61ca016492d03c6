/*
 * Keeps a small set of suggested song ids, drawn at random from a pool of songs grouped by artist,
 * and stores pool and set together as JSON. Init loads the record and draws again only when enough
 * days have passed; SetupArtists replaces the pool and draws at once. A draw clears the set, picks
 * songs across the artists, stamps the day and saves. Separately, MakePoolSongSuggestion groups
 * catalog songs by artist in the GameManager's cache, which the controller itself does not read.
 */
#include "home/intro/song_suggestion_controller.h"

#include <algorithm>

#include "core/files/file_utilities.h"
#include "home/tables/config_choose_artist.h"
#include "platform/time/date_time.h"
#include "platform/time/random.h"
#include "songs/catalog/song_config_data.h"
#include "state/constants/game_constant.h"
#include "state/game_manager.h"

namespace tessaly::home {
namespace {

using core::FileUtilities;
using state::GameManager;
using state::GameConstant::SONG_SUGGESTION;

// Bounds the draw when the pool has too few distinct songs: a set of 5 gets at most 15 attempts
// and may end up smaller.
constexpr int kAttemptsPerSong = 3;

int AnyOf(const std::vector<int>& ids) { return ids[Random::Range(0, int(ids.size()))]; }

// A missing file quietly gives the default record, an unusable one also logs an error. The default
// is dated today, so Init draws nothing from it while daySuggestion is above zero.
Suggestion LoadSuggestion() {
  try {
    const std::optional<Bytes> bytes = FileUtilities::LoadFile(SONG_SUGGESTION);
    if (!bytes) return {};
    FromJson<Value>(AsText(*bytes));  // Throws for what is no JSON at all.
    const std::optional<Suggestion> record = TryFromJson<Suggestion>(AsText(*bytes));
    // A crash: a pool whose artist ids do not pair with its song lists would be read past its end.
    if (record && record->artistSongs.size() == record->artistIds.size()) return *record;
    Log::Error("Deserialize SongImpression failed, using default");
  } catch (const std::exception& error) {
    Log::Error("Cannot Deserialize SongImpression with error: {}", error.what());
  }
  return {};
}

}  // namespace

void Suggestion::Reflect(Type<Suggestion>& type) {
  type.Field("version", &Suggestion::version)
      .Field("date", &Suggestion::date)
      .Field("artistSongs", &Suggestion::artistSongs)
      .Field("artistIds", &Suggestion::artistIds)
      .Field("songIds", &Suggestion::songIds)
      .Field("isShownPopup", &Suggestion::isShownPopup)
      .Field("isNew", &Suggestion::isNew);
}

// The integer division drops the time of day: 18:00 on 1970-01-03 is 2.75 days and gives 2.
int Suggestion::Today() { return int((DateTime::Now() - DateTime::UnixEpoch()).ticks / TimeSpan::kTicksPerDay); }

void SongSuggestionController::Init() {
  // The flag is set before the draw, because Save writes nothing until it is.
  if (std::exchange(isInit, true)) return;
  suggestion = LoadSuggestion();
  ShuffleSongs();
}

void SongSuggestionController::SetupArtists(std::vector<std::vector<int>> songLists, std::vector<int> artistIds) {
  if (!isInit || songLists.empty()) return;
  if (songLists.size() != artistIds.size()) return Log::Error("mismatch between data artist");
  suggestion.artistSongs = std::move(songLists);
  suggestion.artistIds = std::move(artistIds);
  ShuffleSongs(true);
}

void SongSuggestionController::ShuffleSongs(bool force) {
  const int today = Suggestion::Today();
  // With a date of 20000 and daySuggestion 3, day 20002 still returns and day 20003 draws. The sum
  // is taken in 64 bits so that a large setting cannot overflow it.
  if (!force && today < int64_t(suggestion.date) + state::Configs().daySuggestion) return;

  const size_t artists = suggestion.artistSongs.size();
  suggestion.songIds.clear();
  // Four artists give a set of 3, five to seven give 5, and eight or more give 10.
  FillSuggestion(artists < 5 ? 3 : artists < 8 ? 5 : 10);
  suggestion.date = today;
  suggestion.isNew = true;
  suggestion.isShownPopup = false;
  needSave = true;
  Save();
}

void SongSuggestionController::FillSuggestion(int count) {
  const int artists = int(suggestion.artistSongs.size());
  if (artists == 0) return;
  // With as many artists as songs wanted, each gets one draw and no shuffling is needed.
  if (artists == count) {
    for (int artist = 0; artist < artists; ++artist) DrawSongOf(artist);
    return;
  }

  // An artist who has had a turn moves to the end of the pool, and waits there until all the others have had theirs.
  for (int attempt = 0, added = 0; added < count && attempt < count * kAttemptsPerSong; ++attempt) {
    // The artists still waiting are those below this bound. With four artists it runs 4, 3, 2, 1
    // and then starts again at 4.
    const int waiting = artists - attempt % artists;
    const int artist = Random::Range(0, waiting);
    // A failed draw adds 0 but still uses up the attempt and the artist's turn.
    added += DrawSongOf(artist);
    // Both lists must be swapped alike, since a song list and its artist id are paired only by
    // position.
    std::swap(suggestion.artistSongs[artist], suggestion.artistSongs[waiting - 1]);
    std::swap(suggestion.artistIds[artist], suggestion.artistIds[waiting - 1]);
  }
}

bool SongSuggestionController::DrawSongOf(int artist) {
  if (suggestion.artistSongs[artist].empty()) return false;  // A crash: an artist without songs has none to draw.
  const int song = AnyOf(suggestion.artistSongs[artist]);
  if (std::ranges::count(suggestion.songIds, song) > 0) return false;
  suggestion.songIds.push_back(song);
  return true;
}

void SongSuggestionController::Save() {
  if (!isInit || !std::exchange(needSave, false)) return;
  FileUtilities::SaveFileOrReport(AsBytes(ToJson(suggestion)), SONG_SUGGESTION);
}

void SongSuggestionController::GetShownData(int& artistId, int& songId) const {
  if (suggestion.songIds.empty()) return;
  songId = AnyOf(suggestion.songIds);
  const auto& pool = suggestion.artistSongs;
  // A song listed under several artists is credited to the first of them in the pool's current
  // order, which draws may change.
  const auto owner = std::ranges::find_if(pool, [&](auto& songs) { return std::ranges::count(songs, songId) > 0; });
  if (owner != pool.end()) artistId = suggestion.artistIds[owner - pool.begin()];
}

void MakePoolSongSuggestion(int maxSongs) {
  GameManager& game = *GameManager::Instance();
  // The limit must stay below the song count, which keeps the positions read below in range: a
  // catalog of 100 allows up to 99.
  if (!game.songData || !game.chooseArtist || maxSongs < -1 || maxSongs >= game.songData->Count()) return;

  std::map<std::string, int> artistIdOf;
  for (const auto& artist : *game.chooseArtist) {
    // A repeated name ends the work before a pool has been touched.
    if (!artistIdOf.emplace(artist->name, artist->artistId).second) {
      return Log::Error("The artist table has \"{}\" twice", artist->name);
    }
  }
  for (int position = 0; position < maxSongs; ++position) {
    const songs::SongDataModel& song = *game.songData->songList[position];
    // An author "A/B" is looked up as "A"; without a slash the whole name is used.
    const auto artist = artistIdOf.find(song.author.substr(0, song.author.find('/')));
    if (artist == artistIdOf.end()) continue;
    std::vector<int>& pool = game.cacheSuggestion[artist->second];
    // Pools from an earlier call are still there unless released, so this check also keeps a
    // repeated call from doubling songs.
    if (std::ranges::count(pool, song.ID) == 0) pool.push_back(song.ID);
  }
}

void ReleasePoolSongSuggestion() { GameManager::Instance()->cacheSuggestion.clear(); }

}  // namespace tessaly::home
