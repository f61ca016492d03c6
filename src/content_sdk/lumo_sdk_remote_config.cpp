// The switches that the SDK takes from the remote configuration.
#include <algorithm>

#include "content_sdk/lumo_sdk.h"
#include "content_sdk/tracing/honeycomb_manager.h"
#include "platform/base/text.h"
#include "platform/services/remote_config.h"

namespace tessaly::content_sdk {
namespace {

/// Keeps the fetch out of the way of the game's start.
constexpr float kFetchDelaySeconds = 10;

// Takes "0" and "1" itself and leaves other texts to `ParseBool`: "1" gives true, "0" gives false.
// An empty result means that the text is no switch at all, which is different from off.
std::optional<bool> ParseSwitch(std::string_view text) {
  return text == "0" || text == "1" ? std::optional(text == "1") : ParseBool(text);
}

/// None, and a log line, for a key that is missing or whose value does not parse.
template <class T>
std::optional<T> ParseFirebaseConfig(const char* key, std::optional<T> (*parse)(std::string_view)) {
  const RemoteConfig& config = RemoteConfig::Instance();
  // Looked up before reading, so that a missing key and a malformed value get different log lines.
  if (std::ranges::count(config.Keys(), key) == 0) {
    LumoDebug::Log("[Firebase] Have no key '{}'", key);
    return std::nullopt;
  }
  const std::optional<T> value = parse(config.GetString(key));
  if (!value) LumoDebug::Error("[Firebase] Parse Firebase config failed. '{}' holds the wrong kind of value", key);
  return value;
}

}  // namespace

// Waits out the delay, fetches, then activates and applies the values. A fetch without success
// ends here with a warning, and the settings stay as they were.
Routine LumoSDK::FetchFirebaseConfig() {
  co_await Seconds(kFetchDelaySeconds);
  LumoDebug::Log("[Firebase] Begin fetch config");
  RemoteConfig& config = RemoteConfig::Instance();
  const Answer<TaskEnd> end;
  config.Fetch(TimeSpan(), end.Receiver<TaskEnd>());
  co_await end;
  // These three lines only report how the task ended. Whether the values are used depends on the
  // status of the last fetch, checked below.
  LumoDebug::ErrorIf(*end == TaskEnd::Canceled, "[Firebase] RemoteConfig fetch canceled");
  LumoDebug::ErrorIf(*end == TaskEnd::Faulted, "[Firebase] RemoteConfig fetch faulted");
  LumoDebug::LogIf(*end == TaskEnd::Completed, "[Firebase] RemoteConfig fetch completed");

  try {
    if (config.LastFetch().status != RemoteConfig::FetchStatus::Success) {
      co_return LumoDebug::Warning("[Firebase] RemoteConfig fetch NOT success");
    }
    // Has to come before the notification, so that the parsers read the values just fetched.
    config.Activate();
    LumoDebug::Log("[Firebase] RemoteConfig fetch success");
    NotifyFirebaseConfigFetched();
  } catch (const std::exception& failure) {
    LumoDebug::Error("[Firebase] InitFirebaseConfig exception: {}", failure.what());
  }
}

// The flag is set before the parsers run, so it stays true even if one of them throws.
void LumoSDK::NotifyFirebaseConfigFetched() {
  remoteConfigFetched = true;
  ParseConfig_CDNProvider();
  ParseConfig_DownloadMethod();
  ParseConfig_QueuedTracing();
}

// 1 selects FLEX and every other number AWS, so 0 and 2 both give AWS. A missing or unparsable
// value keeps the present provider.
void LumoSDK::ParseConfig_CDNProvider() {
  if (const auto choice = ParseFirebaseConfig(LumoRemoteConfig::CDN, ParseInt64)) {
    SetCDNProvider(*choice == 1 ? CDNProvider::FLEX : CDNProvider::AWS);
  }
}

void LumoSDK::ParseConfig_DownloadMethod() {
  if (const auto on = ParseFirebaseConfig(LumoRemoteConfig::USE_ENGINE_DOWNLOADER, ParseSwitch)) {
    SetUseEngineDownloader(*on);
  }
}

void LumoSDK::ParseConfig_QueuedTracing() {
  const std::optional<bool> on = ParseFirebaseConfig(LumoRemoteConfig::USE_QUEUED_TRACING, ParseSwitch);
  if (!on) return;
  // Compared before the setter runs, so that tracing is initialized again only when the switch
  // really flips: on while the batch client is already in use changes nothing.
  const bool changes = *on != honeycombManager->UseBatchClient();
  SetUseQueuedTracing(*on);
  if (changes) honeycombManager->Initialize(Endpoint());
}

}  // namespace tessaly::content_sdk
