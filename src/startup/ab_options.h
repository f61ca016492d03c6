// Turns the A/B tests that the player is in into settings, which the rest of the game reads like any other.
#pragma once

namespace tessaly::startup {

/// Changes the configuration in memory only, and never switches anything off.
void CheckABTestGameConfig();

}  // namespace tessaly::startup
