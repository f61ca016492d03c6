// The two routes by which start-up fills the song catalog in `GameManager`. Each throws `StartupFailure`.
#pragma once

#include "platform/time/routine.h"
#include "state/ab_tests/ab_test_model.h"

namespace tessaly::startup {

/// The seconds for which the splash waits on a silent content service: its initialisation time-out, if it has one.
double ContentPatience();

/// Merges four playlists of the content service. `overrideDataUrl` may name a table of song parameters.
Routine OnStep5_ConfigSong_Lumo(std::string overrideDataUrl);

/// Reads the song table file, which is kept for each version of its address.
Routine OnStep5_ConfigSong_real();

/// The data of the player's option in that test, or else the default.
std::string GetConfigSongByCountry(state::ABName abTestName, std::string defaultUrl);

}  // namespace tessaly::startup
