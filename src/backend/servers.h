// Every server that the game talks to, as one handler. docs/servers.md lists the routes.
#pragma once

#include "backend/server_config.h"
#include "platform/web/http.h"

namespace tessaly::backend {

/// Touches no file before the first request. The handler and its copies share one state, and any thread may call them.
HttpHandler MakeServers(ServerConfig config);

/// tessaly-server's side of the servers: the handler, and the largest body that a request may bring, told from its
/// head alone, so that a longer one is refused before it comes.
struct WireServers {
  HttpHandler handler;
  std::function<std::size_t(const HttpRequest& head)> maxBodyBytes;
  /// The refusal that a head earns before its body is read, as for a token that is no good.
  std::function<std::optional<HttpReply>(const HttpRequest& head)> refuseFromHead;
  /// Whether the route spends its time computing, as a sign-in that hashes a password does.
  std::function<bool(const HttpRequest& head)> isHeavy;
};

/// Opens and checks both databases before it returns, and throws, naming the file, when one is damaged: a server that
/// several players share sets nothing of theirs aside on its own.
WireServers OpenWireServers(ServerConfig config);

/// Makes these servers answer for the address that "{server}" stands for while the setting `server` is empty. Their
/// data lies under "server" in the game's data folder.
void InstallInProcessServers();

}  // namespace tessaly::backend
