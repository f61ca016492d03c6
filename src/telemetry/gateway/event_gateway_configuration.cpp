/*
 * Binds the configuration's members to the field names under which the settings hold them, and
 * gives out the run's one copy, read from the settings when its holder is made.
 */
#include "telemetry/gateway/event_gateway_configuration.h"

#include "platform/data/settings.h"
#include "platform/host/engine.h"

namespace tessaly::telemetry {

// The field names are written as text apart from the members, so renaming a member leaves its
// field's name as it was.
void EventGatewayConfiguration::Reflect(Type<EventGatewayConfiguration>& type) {
  using Config = EventGatewayConfiguration;
  type.Field("ServerUrl", &Config::ServerUrl).Field("AppKey", &Config::AppKey).Field("Salt", &Config::Salt);
  type.Field("EnablePost", &Config::EnablePost)
      .Field("EnableTestMode", &Config::EnableTestMode)
      .Field("EnableConsoleErrorLogging", &Config::EnableConsoleErrorLogging)
      .Field("IgnoreSessionCooldown", &Config::IgnoreSessionCooldown)
      .Field("NotificationMode", &Config::NotificationMode)
      .Field("SessionDuration", &Config::SessionDuration)
      .Field("EnableManualSessionHandling", &Config::EnableManualSessionHandling)
      .Field("EventQueueThreshold", &Config::EventQueueThreshold)
      .Field("StoredRequestLimit", &Config::StoredRequestLimit)
      .Field("TotalBreadcrumbsAllowed", &Config::TotalBreadcrumbsAllowed)
      .Field("EnableAutomaticCrashReporting", &Config::EnableAutomaticCrashReporting);
  type.Field("EnableSendEvent", &Config::EnableSendEvent).Field("EnableFirebaseEvent", &Config::EnableFirebaseEvent);
}

EventGatewayConfiguration* EventGatewayConfiguration::Current() {
  struct Holder : System {
    std::shared_ptr<EventGatewayConfiguration> config =
        Settings::Get<std::shared_ptr<EventGatewayConfiguration>>("EventGatewayConfig");
  };
  // Ownership stays with the holder's shared pointer, so callers borrow the object and must not
  // delete it; an empty pointer comes out as null.
  return Engine::Use<Holder>().config.get();
}

}  // namespace tessaly::telemetry
