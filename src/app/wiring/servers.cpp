// Lets the game run with no network: while the setting `server` is empty, its requests are answered in-process.
#include "backend/servers.h"

#include "app/wiring.h"

namespace tessaly::app {

const Wiring kServers(backend::InstallInProcessServers);

}  // namespace tessaly::app
