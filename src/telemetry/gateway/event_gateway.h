// Carries the game's own event stream to the event back end, with a copy of the typed events for the analytics service.
// The hub creates it last and keeps it for the run. Main thread only.
#pragma once

#include "telemetry/gateway/gateway_events.h"
#include "telemetry/services/hub_services.h"

namespace tessaly::telemetry {

class EventGateway : public Component, public IEventGateway, public IAnalytics, public core::IVelSDKService {
 public:
  static Ref<EventGateway> Instance() { return instance; }

  bool IsInitialized() const override { return initialized; }
  void SetInstallSource(std::string source) override { installSource = std::move(source); }

  /// To the back end alone, as given.
  void LogEvent(const std::string& eventName) override { Send(eventName, nullptr); }
  void LogEvent(const std::string& eventName, const ValueMap& parameters) override { Send(eventName, &parameters); }

  /// "Android", "iOS" or "Engine".
  static std::string Platform();
  ValueMap AppInfo() const;
  ValueMap DeviceInfo() const;

 private:
  void OnCreated() override;
  void OnStarted() override;

  void LogTyped(const std::string& eventName, ValueMap parameters) override;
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
  std::string installSource;
  /// Kept from one event to the next.
  std::string json;
  ValueMap converted;
};

}  // namespace tessaly::telemetry
