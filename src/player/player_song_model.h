// One song's part of the player record.
#pragma once

#include "platform/reflect/reflect.h"

namespace tessaly::player {

struct PlayerSongModel {
  static constexpr int kDifficulties = 4;

  static void Reflect(Type<PlayerSongModel>& type);

  /// Where difficulties are played (`levelbot` is not 0), these three use `difficultyStar`, the last two at the
  /// session's difficulty; otherwise `star`.
  int GetTotalStar() const;
  int GetCurrentStar() const;
  void SetCurrentStar(int stars);

  int id = -1;
  int star = 0;
  int crown = 0;
  /// The best; -1 when never scored.
  int score = -1;
  bool isFavourite = false;
  /// Opened for one try by a rewarded video.
  bool isTrial = false;
  bool isLock = true;
  /// By `SONG_DIFFICULTY`. The service pads a short list as it takes a record.
  std::vector<int> difficultyStar = std::vector<int>(kDifficulties);
};

}  // namespace tessaly::player
