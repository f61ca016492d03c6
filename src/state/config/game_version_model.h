// The file "gameversion": a version for each configuration file. Start-up fetches a file again when its number changes.
#pragma once

#include "platform/reflect/reflect.h"

namespace tessaly::state {

struct GameVersionModel {
  static void Reflect(Type<GameVersionModel>& type);
  bool operator==(const GameVersionModel&) const = default;

  int version = 1;  ///< Of this file itself.
  int config = 1;
  int songData = 1;
  int achievement = 1;
  int localization = 1;
  int configLevel = 1;
  int levelReward = 1;
  int dailyQuest = 1;
  int instrument = 1;
  int dailyPopup = 1;
  int dailyReward = 1;
  int chartRanking = 1;
  int songTab = 1;
  int chooseArtist = 1;
  int personalTut = 1;
};

}  // namespace tessaly::state
