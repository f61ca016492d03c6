// The game's wrapper round the hub's attribution service. Start-up does not use it: the hub's service starts by itself.
#pragma once

#include "core/base/singleton.h"

namespace tessaly::telemetry {

class AppsFlyerService : public core::SingletonMonoDontDestroy<AppsFlyerService> {
 public:
  /// The live one, which the scene carries; none, with an error line, when it does not.
  static Ref<AppsFlyerService> Instance();

  /// Starts the hub's service with the keys of the game configuration, and reports the attribution id as a user
  /// property once it is known.
  void Init();

  RoutineHandle RecheckAppsFlyerID;

 private:
  Routine CheckAppsID();
};

}  // namespace tessaly::telemetry
