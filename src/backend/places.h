// Where the callers are. The servers listen on loopback only, so that is wherever this machine is.
#pragma once

#include <string>

#include "backend/server_config.h"

namespace tessaly::backend {

struct Country {
  std::string code;  ///< Two capitals.
  std::string name;  ///< In English.
};

/// The configured country, else that of the time zone, else that of the locale. Empty when none of them names one.
Country LocalCountry(const ServerConfig& config);

}  // namespace tessaly::backend
