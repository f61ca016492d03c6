// The client of the cloud-function back end: a name and parameters go in, a dictionary comes out.
#pragma once

#include "platform/data/json.h"
#include "platform/host/engine.h"

namespace tessaly {

/// Each call carries the social network's token, so that the back end can check the player whom the call names.
class CloudClient : public System {
 public:
  struct Configuration {
    std::string serverUrl;
    std::string applicationId;
    std::string clientKey;
  };

  struct Result {
    /// No answer in time, a refusal, or a reply that is neither an object nor null.
    bool failed = true;
    std::optional<ValueMap> value{};
  };

  static CloudClient& Instance() { return Engine::Use<CloudClient>(); }

  /// Calls fail until then.
  void Start(Configuration settings) { configuration = std::move(settings); }
  /// Only noted in the log: calls that are under way run on.
  void OnAppPause(bool paused);

  /// Call it on the main thread. `done` runs on a worker thread.
  void CallFunction(std::string_view name, const ValueMap& parameters, std::function<void(Result)> done) const;

 private:
  std::optional<Configuration> configuration;
};

}  // namespace tessaly
