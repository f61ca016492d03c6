// Every server that the game talks to, as one handler. docs/servers.md lists the routes.
#pragma once

#include "backend/server_config.h"
#include "platform/web/http.h"

namespace tessaly::backend {

/// Touches no file before the first request. The handler and its copies share one state, and any thread may call them.
HttpHandler MakeServers(ServerConfig config);

/// Makes these servers answer for the address that "{server}" stands for while the setting `server` is empty. Their
/// data lies under "server" in the game's data folder.
void InstallInProcessServers();

}  // namespace tessaly::backend
