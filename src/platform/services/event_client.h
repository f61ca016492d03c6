// The client of the event back end. Events wait in "analytics/outbox.jsonl" until the server has taken them, so those
// raised while it is away arrive later, also after a restart. Main thread only. Recording an event allocates nothing
// while the waiting events fit the room made for them.
#pragma once

#include <fstream>

#include "platform/data/json.h"
#include "platform/host/engine.h"
#include "platform/web/web_request.h"

namespace tessaly {

/// How a client that takes push tokens would register them. Two of the modes share a number.
NAMED_ENUM(NotificationMode, None = -1, ProductionToken = 0, iOSTestToken = 1, AndroidTestToken = 2, iOSAdHocToken = 2);

class EventClient : public System {
 public:
  struct Config {
    // Whose events they are, and where they go.
    std::string appKey;
    /// May be empty on a first run.
    std::string deviceId;
    std::string serverUrl;

    /// This client acts on the thresholds and on `enableConsoleErrorLogging`. It always sends a JSON body by POST, and
    /// has no sessions, breadcrumbs, push tokens, crash reports, test mode or checksums, so it keeps those options
    /// only.
    struct Options {
      std::string salt{};
      bool enablePost = false;
      bool enableTestMode = false;
      /// Failed sends are logged as warnings.
      bool enableConsoleErrorLogging = false;
      bool ignoreSessionCooldown = false;
      bool enableManualSessionHandling = false;
      int sessionDuration = 0;
      /// This many waiting events are sent at once; fewer go by the minute, and when the app pauses.
      int eventQueueThreshold = 30;
      /// Beyond this many, the oldest are dropped.
      int storedRequestLimit = 1000;
      int totalBreadcrumbsAllowed = 100;
      NotificationMode notificationMode = NotificationMode::ProductionToken;
      bool enableAutomaticCrashReporting = false;
    } options{};
  };

  static EventClient& Instance() { return Engine::Use<EventClient>(); }

  void Init(Config settings);
  bool IsInitialized() const { return config.has_value(); }
  /// What `Init` was given; none before.
  const std::optional<Config>& Configuration() const { return config; }
  /// Without a segmentation when it is null.
  void RecordEvent(std::string_view name, const ValueMap* segmentation);
  void Flush();

  /// The headers of every request are the collection that `owner` keeps there, read at each request; with no owner,
  /// or once it is gone, requests carry none.
  void UseHeaders(const Object& owner, const HttpHeaders& headers);

 private:
  void OnAnswer(const WebRequest& request);
  /// Rewrites the file, and opens it again to add to.
  void Store();
  size_t Waiting() const { return lineEnds.size(); }
  /// Forgets the oldest `count` events.
  void Drop(size_t count);

  std::optional<Config> config;
  Ref<const Object> headerOwner;
  const HttpHeaders* headers = nullptr;
  /// The waiting events as the file holds them: the JSON of each, oldest first, each ended by a new line. The first
  /// `sending` of them are on their way.
  std::string outbox;
  /// Where each event's line ends in `outbox`, its new line included.
  std::vector<size_t> lineEnds;
  std::ofstream file;
  size_t sending = 0;
  bool lastSendFailed = false;
};

}  // namespace tessaly
