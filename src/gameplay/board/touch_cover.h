// One finger on the board. The board updates it every frame, and the tiles that it pressed share it.
#pragma once

#include <memory>

#include "platform/host/input.h"

namespace tessaly::gameplay {

struct TouchCover {
  int fingerId = 0;
  /// `Canceled` also marks the stand-in finger of auto-play.
  TouchPhase phase = TouchPhase::Canceled;
  Vec2 position{};  ///< On the screen, now.
  Vec2 gamePos{};   ///< In the world, where it came down.
};

/// May be empty where a tile is pressed by no finger.
using Finger = std::shared_ptr<TouchCover>;

}  // namespace tessaly::gameplay
