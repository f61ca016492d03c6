#include "backend/servers.h"

#include "backend/routes.h"
#include "platform/web/web.h"

namespace tessaly::backend {
namespace {

class Servers {
 public:
  explicit Servers(ServerConfig config) : state(std::move(config)) {}

  HttpReply Handle(const HttpRequest& request) {
    std::call_once(routed, [this] {
      for (const auto add : {AddContentService, AddFiles, AddSheets, AddAccounts, AddIdentity, AddSocialGraph,
                             AddCloudFunctions, AddSharing, AddTelemetry, AddPlaces}) {
        add(router, state);
      }
    });
    return router.Dispatch(request);
  }

 private:
  ServerState state;
  Router router;
  std::once_flag routed;
};

}  // namespace

HttpHandler MakeServers(ServerConfig config) {
  return std::bind_front(&Servers::Handle, std::make_shared<Servers>(std::move(config)));
}

void InstallInProcessServers() {
  Web::SetLocalServer(MakeServers(ServerConfig::FromSettings(DataFolder() / "server")));
}

}  // namespace tessaly::backend
