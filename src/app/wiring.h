// The one place where lower folders are connected to higher ones. Each file in wiring/ covers one subject.
#pragma once

#include "platform/host/engine.h"

namespace tessaly::app {

/// A set of connections. Defining one in wiring/ is all that it takes to have it made:
///
///     const Wiring kStorage([] { core::StorageFull().Add(ShowStorageDialog); });
///
/// They are made in no fixed order, so none may depend on another.
struct Wiring {
  explicit Wiring(void (*connect)());
};

/// Makes every connection. Call it once the engine exists, before the first scene loads.
void Wire();

/// What a connection to a process-wide event belongs to: the running engine, so that the connection goes with it and
/// the next engine of the process makes its own, never a second one beside it.
const Object* Owner();

}  // namespace tessaly::app
