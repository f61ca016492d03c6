// The event gateway's configuration, kept in the settings under "EventGatewayConfig".
#pragma once

#include "platform/reflect/reflect.h"
#include "platform/services/event_client.h"

namespace tessaly::telemetry {

struct EventGatewayConfiguration {
  static void Reflect(Type<EventGatewayConfiguration>& type);

  /// The run's one copy, whose two switches the remote configuration sets; null when the settings have none.
  static EventGatewayConfiguration* Current();

  std::string ServerUrl;
  std::string AppKey;
  std::string Salt;
  // The client's options, handed to it as they stand.
  bool EnablePost = false;
  bool EnableTestMode = false;
  bool EnableConsoleErrorLogging = false;
  bool IgnoreSessionCooldown = false;
  tessaly::NotificationMode NotificationMode = tessaly::NotificationMode::ProductionToken;
  int SessionDuration = 0;
  bool EnableManualSessionHandling = false;
  int EventQueueThreshold = 30;
  int StoredRequestLimit = 1000;
  int TotalBreadcrumbsAllowed = 100;
  bool EnableAutomaticCrashReporting = false;
  /// Events go to the back end.
  bool EnableSendEvent = true;
  /// Typed events are copied to the analytics service.
  bool EnableFirebaseEvent = true;
};

// An event written as a record, the form in which the back end exports them.

struct EventValue {
  std::string string_value;
  int int_value = 0;
  float float_value = 0;
  double double_value = 0;
};

struct EventParam {
  std::string key;
  EventValue value;
};

struct EventRoot {
  std::string event_date;
  int64_t event_timestamp = 0;
  std::string event_name;
  std::vector<EventParam> event_params;
};

}  // namespace tessaly::telemetry
