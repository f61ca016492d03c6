/*
 * Binds a song's saved fields to their JSON names and answers for its stars from one of two
 * stores. The store is picked afresh on each call from the remote configuration, so a change of
 * `levelbot` switches stores without carrying any stars across.
 */
#include "player/player_song_model.h"

#include <numeric>

#include "state/game_manager.h"

namespace tessaly::player {
namespace {

bool HasDifficulties() { return state::RemoteConfigs().levelbot != 0; }
size_t SessionDifficulty() { return size_t(state::Session().difficulty); }

}  // namespace

void PlayerSongModel::Reflect(Type<PlayerSongModel>& type) {
  type.Field("id", &PlayerSongModel::id)
      .Field("star", &PlayerSongModel::star)
      .Field("crown", &PlayerSongModel::crown)
      .Field("score", &PlayerSongModel::score)
      .Field("isFavourite", &PlayerSongModel::isFavourite)
      .Field("isTrial", &PlayerSongModel::isTrial)
      .Field("isLock", &PlayerSongModel::isLock)
      .Field("difficultyStar", &PlayerSongModel::difficultyStar);
}

int PlayerSongModel::GetTotalStar() const {
  // Summed as a double, so large saved values cannot overflow on the way.
  return HasDifficulties() ? TruncateToInt(std::accumulate(difficultyStar.begin(), difficultyStar.end(), 0.0)) : star;
}

int PlayerSongModel::GetCurrentStar() const {
  // `at` throws when the list has no entry for the session's difficulty, so a short list must be
  // padded first.
  return HasDifficulties() ? difficultyStar.at(SessionDifficulty()) : star;
}

void PlayerSongModel::SetCurrentStar(int stars) {
  (HasDifficulties() ? difficultyStar.at(SessionDifficulty()) : star) = stars;
}

}  // namespace tessaly::player
