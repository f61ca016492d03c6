/*
 * Joins all routes to one shared state and hands them out as callbacks. Each callback goes through
 * Routes(), which fills the router on first use and then lets it decide. MakeServers leaves the
 * databases closed until they are needed, while OpenWireServers opens both before it returns.
 */
#include "backend/servers.h"

#include "backend/routes.h"
#include "platform/web/web.h"

namespace tessaly::backend {
namespace {

class Servers {
 public:
  explicit Servers(ServerConfig config) : state(std::move(config)) {}

  HttpReply Handle(const HttpRequest& request) { return Routes().Dispatch(request); }
  std::size_t MaxBodyBytes(const HttpRequest& head) { return Routes().MaxBodyBytes(head); }
  std::optional<HttpReply> RefuseFromHead(const HttpRequest& head) { return Routes().RefuseFromHead(head); }
  bool IsHeavy(const HttpRequest& head) { return Routes().IsHeavy(head); }

  void OpenNow() {
    for (Database* database : {&state.players, &state.service}) database->OpenNow(Database::Damaged::Refuse);
  }

 private:
  const Router& Routes() {
    // Requests that arrive together while the router is being filled wait here, so none meets a
    // half-filled one.
    std::call_once(routed, [this] {
      for (const auto add : {AddContentService, AddFiles, AddSheets, AddAccounts, AddIdentity, AddSocialGraph,
                             AddCloudFunctions, AddSharing, AddTelemetry, AddPlaces}) {
        add(router, state);
      }
    });
    return router;
  }

  // Declared before the router, whose routes hold references to it, and so destroyed after it.
  ServerState state;
  Router router;
  std::once_flag routed;
};

}  // namespace

HttpHandler MakeServers(ServerConfig config) {
  // The handler shares ownership of the Servers, which live as long as a copy of it does.
  return std::bind_front(&Servers::Handle, std::make_shared<Servers>(std::move(config)));
}

WireServers OpenWireServers(ServerConfig config) {
  const auto servers = std::make_shared<Servers>(std::move(config));
  servers->OpenNow();
  return {std::bind_front(&Servers::Handle, servers), std::bind_front(&Servers::MaxBodyBytes, servers),
          std::bind_front(&Servers::RefuseFromHead, servers), std::bind_front(&Servers::IsHeavy, servers)};
}

void InstallInProcessServers() {
  Web::SetLocalServer(MakeServers(ServerConfig::FromSettings(DataFolder() / "server")));
}

}  // namespace tessaly::backend
