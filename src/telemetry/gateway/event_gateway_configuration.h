// The event gateway's configuration, kept in the settings under "EventGatewayConfig".
#pragma once

#include "platform/reflect/reflect.h"

namespace tessaly::telemetry {

struct EventGatewayConfiguration {
  static void Reflect(Type<EventGatewayConfiguration>& type);

  /// The run's one copy, whose two switches the remote configuration sets; null when the settings have none.
  static EventGatewayConfiguration* Current();

  std::string ServerUrl;
  std::string AppKey;
  int EventQueueThreshold = 30;
  int StoredRequestLimit = 1000;
  /// Events go to the back end.
  bool EnableSendEvent = true;
  /// Typed events are copied to the analytics service.
  bool EnableFirebaseEvent = true;

  // Options of fuller clients, for which ours has no use.
  std::string Salt;
  bool EnablePost = false;
  bool EnableTestMode = false;
  bool EnableConsoleErrorLogging = false;
  bool IgnoreSessionCooldown = false;
  int NotificationMode = 0;
  int SessionDuration = 0;
  bool EnableManualSessionHandling = false;
  int TotalBreadcrumbsAllowed = 100;
  bool EnableAutomaticCrashReporting = false;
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
