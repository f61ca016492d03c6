/*
 * Fills the song card just before a run and switches it on. The song's texts come from the song
 * table, or from the session when the table lacks the song, and the score and awards come from the
 * player's saved record. Each call sets all of these again, so nothing of the song shown before
 * remains.
 */
#include "gameplay/display/song_info_gameplay.h"

#include <algorithm>

#include "player/player_data_service.h"
#include "songs/catalog/song_config_data.h"
#include "state/counter.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {

REGISTER_CLASS(SongInfoGameplay);

void SongInfoGameplay::Reflect(Type<SongInfoGameplay>& type) {
  type.Field("songName", &SongInfoGameplay::songName)
      .Field("author", &SongInfoGameplay::author)
      .Field("score", &SongInfoGameplay::score)
      .Field("difficulty", &SongInfoGameplay::difficulty)
      .Field("starGroup", &SongInfoGameplay::starGroup)
      .Field("crownGroup", &SongInfoGameplay::crownGroup)
      .Field("stars", &SongInfoGameplay::stars)
      .Field("crowns", &SongInfoGameplay::crowns)
      .Field("starWhiteSprite", &SongInfoGameplay::starWhiteSprite)
      .Field("starGoldenSprite", &SongInfoGameplay::starGoldenSprite)
      .Field("crownWhiteSprite", &SongInfoGameplay::crownWhiteSprite)
      .Field("crownGoldenSprite", &SongInfoGameplay::crownGoldenSprite);
}

void SongInfoGameplay::ShowInfo(int songId) {
  GetNode().SetActive(true);
  auto song = state::GameManager::Instance()->songData->GetSongDataItemById(songId);
  // A song found by searching may not be in the table.
  if (!song) song = state::Session().song;
  songName->SetText(song->name);
  author->SetText(song->author);
  difficulty->SetText(EnumName(state::Session().difficulty));

  const auto record = player::PlayerDataService::Instance()->GetPlayerSongData(songId);
  // A song without a record gets a default one, so the code below needs no second path.
  const player::PlayerSongModel best = record ? *record : player::PlayerSongModel();
  // A negative score is shown as 0.
  score->SetText(std::to_string(std::max(best.score, 0)));
  for (int i = 0; i < std::ssize(stars); ++i) {
    // With 2 stars, icons 0 and 1 turn golden and the third stays white.
    stars[i]->sprite = i < best.GetCurrentStar() ? starGoldenSprite : starWhiteSprite;
  }
  for (int i = 0; i < std::ssize(crowns); ++i)
    crowns[i]->sprite = i < best.crown ? crownGoldenSprite : crownWhiteSprite;
  // One group shows at a time: two stars keep the star row, three bring up the crowns even when no
  // crown is earned yet.
  const bool hasAllStars = best.GetCurrentStar() >= state::Counter::kStars;
  starGroup->SetActive(!hasAllStars);
  crownGroup->SetActive(hasAllStars);
}

}  // namespace tessaly::gameplay
