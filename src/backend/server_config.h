// Where the servers keep their data, what they serve, and which keys they accept.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tessaly::backend {

struct ServerConfig {
  /// The baked content, under the keys of the settings' section "servers".
  static ServerConfig FromSettings(std::filesystem::path dataFolder);

  std::filesystem::path dataFolder;
  std::filesystem::path contentFolder;  ///< Holds catalog.json, media/ and config/.
  std::filesystem::path samplesFolder;

  std::vector<std::string> accessKeys;
  int contentTokenSeconds = 3600;
  std::string clientKey;
  std::string eventKey;
  std::string tracingKey;
  int samplingValue = 1;
  std::string lookupPassword;
  std::string country;
  std::map<std::string, std::string> remoteConfig;  ///< Each value is a JSON literal.
};

}  // namespace tessaly::backend
