// The shower of coins and diamonds that answers a claim.
#pragma once

#include "platform/scene/node.h"

namespace tessaly::progression {

struct Prize {
  int coins = 0;
  int diamonds = 0;
  bool song = false;
};

/// Bursts out of `source`, over every screen and dialog, so that no list's mask cuts it off.
void ShowRewardBurst(const Node& source, const Prize& prize);

}  // namespace tessaly::progression
