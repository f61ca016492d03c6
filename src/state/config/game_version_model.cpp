/*
 * Ties each version number in GameVersionModel to its key in the file "gameversion".
 */
#include "state/config/game_version_model.h"

namespace tessaly::state {

// A new counter needs a line here as well as in the struct. The defaulted comparison looks at the
// members and not at this list, so a counter left out would still be compared but never read from
// the file.
void GameVersionModel::Reflect(Type<GameVersionModel>& type) {
  type.Field("version", &GameVersionModel::version)
      .Field("config", &GameVersionModel::config)
      .Field("songData", &GameVersionModel::songData)
      .Field("achievement", &GameVersionModel::achievement)
      .Field("localization", &GameVersionModel::localization)
      .Field("configLevel", &GameVersionModel::configLevel)
      .Field("levelReward", &GameVersionModel::levelReward)
      .Field("dailyQuest", &GameVersionModel::dailyQuest)
      .Field("instrument", &GameVersionModel::instrument)
      .Field("dailyPopup", &GameVersionModel::dailyPopup)
      .Field("dailyReward", &GameVersionModel::dailyReward)
      .Field("chartRanking", &GameVersionModel::chartRanking)
      .Field("songTab", &GameVersionModel::songTab)
      .Field("chooseArtist", &GameVersionModel::chooseArtist)
      .Field("personalTut", &GameVersionModel::personalTut);
}

}  // namespace tessaly::state
