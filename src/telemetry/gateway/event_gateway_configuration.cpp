#include "telemetry/gateway/event_gateway_configuration.h"

#include "platform/data/settings.h"
#include "platform/host/engine.h"

namespace tessaly::telemetry {

void EventGatewayConfiguration::Reflect(Type<EventGatewayConfiguration>& type) {
  type.Field("ServerUrl", &EventGatewayConfiguration::ServerUrl)
      .Field("AppKey", &EventGatewayConfiguration::AppKey)
      .Field("EventQueueThreshold", &EventGatewayConfiguration::EventQueueThreshold)
      .Field("StoredRequestLimit", &EventGatewayConfiguration::StoredRequestLimit)
      .Field("EnableSendEvent", &EventGatewayConfiguration::EnableSendEvent)
      .Field("EnableFirebaseEvent", &EventGatewayConfiguration::EnableFirebaseEvent)
      .Field("Salt", &EventGatewayConfiguration::Salt)
      .Field("EnablePost", &EventGatewayConfiguration::EnablePost)
      .Field("EnableTestMode", &EventGatewayConfiguration::EnableTestMode)
      .Field("EnableConsoleErrorLogging", &EventGatewayConfiguration::EnableConsoleErrorLogging)
      .Field("IgnoreSessionCooldown", &EventGatewayConfiguration::IgnoreSessionCooldown)
      .Field("NotificationMode", &EventGatewayConfiguration::NotificationMode)
      .Field("SessionDuration", &EventGatewayConfiguration::SessionDuration)
      .Field("EnableManualSessionHandling", &EventGatewayConfiguration::EnableManualSessionHandling)
      .Field("TotalBreadcrumbsAllowed", &EventGatewayConfiguration::TotalBreadcrumbsAllowed)
      .Field("EnableAutomaticCrashReporting", &EventGatewayConfiguration::EnableAutomaticCrashReporting);
}

EventGatewayConfiguration* EventGatewayConfiguration::Current() {
  struct Holder : System {
    std::shared_ptr<EventGatewayConfiguration> config =
        Settings::Get<std::shared_ptr<EventGatewayConfiguration>>("EventGatewayConfig");
  };
  return Engine::Use<Holder>().config.get();
}

}  // namespace tessaly::telemetry
