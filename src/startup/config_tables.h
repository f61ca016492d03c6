// The texts and tables that start-up loads into `GameManager`. Each routine throws `StartupFailure`.
#pragma once

#include "platform/time/routine.h"

namespace tessaly::startup {

Routine LoadLocalization();

/// The eight tables, one after another; five of them are a step of progress.
Routine LoadConfigTables(Callback<> onProgress);

/// After the A/B step, which may choose another address for it.
Routine Step5_2_DownloadConfigQuest();

}  // namespace tessaly::startup
