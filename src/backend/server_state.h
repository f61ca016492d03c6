// What the routes share: the configuration, the two databases and the catalog.
#pragma once

#include "backend/kit/database.h"
#include "backend/server_config.h"

namespace tessaly::backend {

class Catalog;

/// Making one touches no file: each member is opened by the first request that needs it.
class ServerState {
 public:
  explicit ServerState(ServerConfig config);

  const Catalog& Songs();

  const ServerConfig config;
  Database players;  ///< Accounts, saves, scores and posts.
  Database service;  ///< What can be had again or done without: content tokens and telemetry.

 private:
  std::mutex catalogMutex;
  std::shared_ptr<const Catalog> catalog;
};

}  // namespace tessaly::backend
