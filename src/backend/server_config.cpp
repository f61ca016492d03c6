/*
 * Builds the servers' configuration from the settings, the given data folder and two folders under
 * the last of the asset roots. The remote configuration is a map from names to JSON literals,
 * filled in two steps of which the later one wins.
 */
#include "backend/server_config.h"

#include "platform/data/assets.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"

namespace tessaly::backend {

ServerConfig ServerConfig::FromSettings(std::filesystem::path dataFolder) {
  const std::filesystem::path& baked = Assets::Roots().back();
  ServerConfig config{.dataFolder = std::move(dataFolder),
                      .contentFolder = baked / "server",
                      .samplesFolder = baked / "resources",
                      .accessKeys = Settings::Get<std::vector<std::string>>("servers.accessKeys"),
                      .contentTokenSeconds = Settings::Get<int>("servers.contentTokenSeconds"),
                      .clientKey = Settings::Text("servers.clientKey"),
                      .eventKey = Settings::Text("servers.eventKey"),
                      .tracingKey = Settings::Text("servers.tracingKey"),
                      .samplingValue = Settings::Get<int>("servers.samplingValue"),
                      .lookupPassword = Settings::Text("servers.lookupPassword"),
                      .country = Settings::Text("servers.country")};
  // ToJson turns the plain text into a JSON literal like the other values. An entry of the same
  // name in "servers.remoteConfig" would replace it, since those are assigned afterwards.
  config.remoteConfig["GMPassword"] = ToJson(Settings::Text("GMPassword"));
  for (const auto& [key, value] : Settings::Get<std::map<std::string, RawJson>>("servers.remoteConfig")) {
    // The raw text is kept unparsed, so a reader must compare with the literal, as StarsOf does
    // with "0".
    config.remoteConfig[key] = value.text;
  }
  return config;
}

}  // namespace tessaly::backend
