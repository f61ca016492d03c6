// The client of the event back end. Events wait in "analytics/outbox.jsonl" until the server has taken them, so those
// raised while it is away arrive later, also after a restart. Main thread only.
#pragma once

#include "platform/data/json.h"
#include "platform/host/engine.h"
#include "platform/web/web_request.h"

namespace tessaly {

class EventClient : public System {
 public:
  struct Config {
    std::string serverUrl;
    std::string appKey;
    /// May be empty on a first run.
    std::string deviceId;
    /// This many waiting events are sent at once; fewer go by the minute, and when the app pauses.
    int queueThreshold = 30;
    /// Beyond this many, the oldest are dropped.
    int storedLimit = 1000;
  };

  static EventClient& Instance() { return Engine::Use<EventClient>(); }

  void Init(Config settings);
  bool IsInitialized() const { return config.has_value(); }
  void RecordEvent(std::string_view name, const std::optional<ValueMap>& segmentation);
  void Flush();

  /// Sent with every request.
  HttpHeaders headers;

 private:
  void OnAnswer(const WebRequest& request);
  void Store() const;

  std::optional<Config> config;
  /// The JSON of each waiting event, oldest first; the first `sending` of them are on their way.
  std::vector<std::string> outbox;
  size_t sending = 0;
  bool lastSendFailed = false;
};

}  // namespace tessaly
