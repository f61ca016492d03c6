// Carries the game's own event stream to the event back end, with a copy of the typed events for the analytics service.
// The hub creates it last and keeps it for the run. Main thread only.
#pragma once

#include "platform/web/http.h"
#include "telemetry/gateway/gateway_events.h"
#include "telemetry/services/hub_services.h"

namespace tessaly::telemetry {

/// The gateway's small routines. Each one that makes a text also has a form that appends to one, so that an event
/// raised during a song allocates nothing.
namespace Utility {
/// Year, month and day without separators; the year is not padded.
std::string ChangeDateFormat(const DateTime& time);
void ChangeDateFormat(const DateTime& time, std::string& into);
/// The time in whole microseconds since 1970 in UTC, in decimal.
std::string GetMicrosecond();
void GetMicrosecond(std::string& into);
/// The analytics service's copy of an event's parameters.
ValueMap ConvertDictoList(const ValueMap& parameters);
/// Without a copy when `parameters` are fit as they stand; otherwise they are converted into `converted`.
const ValueMap& ConvertDictoList(const ValueMap& parameters, ValueMap& converted);
std::string ValidateFirebaseName(std::string_view name);
}  // namespace Utility

class EventGateway : public Component, public IEventGateway, public IAnalytics, public core::IVelSDKService {
 public:
  static Ref<EventGateway> Instance() { return instance; }

  bool IsInitialized() const override { return initialized; }
  void SetInstallSource(std::string source) override { installSource = std::move(source); }

  /// To the back end alone, as given.
  void LogEvent(const std::string& eventName) override { Send(eventName, nullptr); }
  void LogEvent(const std::string& eventName, const ValueMap& parameters) override { Send(eventName, &parameters); }

  /// "Android", "iOS" or "Engine": `GetPlatform`, kept from the first use.
  const std::string& Platform() const;
  static std::string GetPlatform();
  ValueMap AppInfo() const;
  ValueMap DeviceInfo() const;

  /// The shared end of every typed event: adds the parameters common to all events, then `customParams`, copies the
  /// event to the analytics service and sends it to the back end, each when its switch is on.
  void LogTypedEvent(const std::string& eventName, ValueMap parameters, const CustomParams& customParams);

  /// Sent by the event client with every request it makes, in this order. Empty until the identity service has an
  /// id; filled once.
  HttpHeaders customHeaders;

 private:
  void OnCreated() override;
  void OnStarted() override;

  PreparedEvent Prepare(std::string eventName, ValueMap parameters) override;
  void LogPrepared(PreparedEvent& event) override;
  /// Sets them in place where they are already held as texts.
  static void AddCommon(const std::string& eventName, ValueMap& parameters);
  void Deliver(const std::string& eventName, const ValueMap& parameters);
  /// Null for none.
  void Send(const std::string& eventName, const ValueMap* parameters);
  Routine LazyLogEvent(std::string eventName, std::optional<ValueMap> parameters);
  Routine CustomHeader();

  static inline Ref<EventGateway> instance;
  bool initialized = false;
  /// The client was already begun when the gateway started, so it never will be by the gateway.
  bool declined = false;
  std::string installSource;
  mutable std::string platform;
  /// Kept from one event to the next.
  std::string json;
  ValueMap converted;
};

}  // namespace tessaly::telemetry
