/*
 * Delivers the kit's events to the Firebase analytics SDK and to the attribution SDK. An event
 * enters through LogEvent of the shared base, which applies the allow and ban rules, and leaves
 * through the concrete adapter's Send. The lists behind those rules live in the kit's
 * configuration object, reached through Config, so replacing one there changes which later events
 * pass. RegisterServiceAdapters makes both adapter types known to the kit, which starts them
 * later.
 */
#include "telemetry/kit/service_adapters.h"

#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/services/analytics.h"
#include "platform/services/attribution.h"
#include "telemetry/kit/analytics.h"
#include "telemetry/kit/kit_config.h"

namespace tessaly::telemetry {
namespace {

/// The delivery filter and the log line that both adapters have.
class FilteringAdapter : public IAnalyticAdapter {
 public:
  void LogEvent(const std::string& name, const EventParams& event) final {
    // typeid on the dereferenced object yields the concrete class, so the id is the derived
    // adapter's and not this base's.
    const std::string id = Adapter::GetId(typeid(*this));
    // An event with rules of its own is judged by them alone, by adapter id; otherwise the
    // adapter's configured lists decide, by event.eventName. The name argument is only what gets
    // sent and logged.
    if (event.OverridesConfig() ? event.IsAdapterForbidden(id) : Config().IsForbidden(event.eventName)) return;
    Send(name, event.parameters);
    if (VelGDKConfigExtension::GetConfig(*this)->common.showAnalyticsLog)
      Log::Info("[VelGDK][{}] Sent event <{}>", id, name);
  }

  // Replaces the whole list in the shared configuration; names set earlier are not merged.
  void OnlyAllowEvents(std::vector<std::string> eventNames) final { Config().AlwaysSend = std::move(eventNames); }
  void OnlyBanEvents(std::vector<std::string> eventNames) final { Config().NeverSend = std::move(eventNames); }

 private:
  virtual AnalyticsAdapterBaseConfig& Config() const = 0;
  virtual void Send(const std::string& name, const ValueMap& parameters) = 0;
};

class FirebaseAnalyticsAdapter : public FilteringAdapter {
 public:
  static void AutoStart() { Adapter::Register<FirebaseAnalyticsAdapter>("9.1.0"); }

  // The answer comes through the callback, and onCompleted runs on both outcomes, with false when
  // the dependencies are not available, because the kit holds back its start while an adapter is
  // still initialising.
  void Init(Callback<bool> onCompleted) override {
    AnalyticsSdk::CheckDependencies({this, [onCompleted](DependencyStatus status) {
                                       if (status == DependencyStatus::Available) {
                                         AnalyticsSdk::Instance().SetCollectionEnabled(true);
                                       } else {
                                         Logging::LogError("Could not resolve all Firebase dependencies: " +
                                                           EnumName(status));
                                       }
                                       onCompleted(status == DependencyStatus::Available);
                                     }});
  }

  void SetUserId(const std::string& userId) override { AnalyticsSdk::Instance().SetUserId(userId); }
  void SetUserProperty(const std::string& key, const std::string& value) override {
    AnalyticsSdk::Instance().SetUserProperty(key, value);
  }

 private:
  AnalyticsAdapterBaseConfig& Config() const override {
    return VelGDKConfigExtension::GetConfig(*this)->firebaseAnalytics;
  }
  void Send(const std::string& name, const ValueMap& parameters) override {
    AnalyticsSdk::Instance().LogEvent(name, parameters);
  }
};

class AppsFlyerAdapter : public FilteringAdapter {
 public:
  static void AutoStart() { Adapter::Register<AppsFlyerAdapter>("6.5.4"); }

  void Init(Callback<bool> onCompleted) override {
    const AppsFlyerConfig& config = VelGDKConfigExtension::GetConfig(*this)->appsFlyer;
    AttributionSdk& sdk = AttributionSdk::Instance();
    if (const std::string platform = Device::App().platform; platform == "Android") {
      sdk.Init(config.androidDevKey, "");
    } else if (platform == "iOS") {
      sdk.Init(config.iOSDevKey, config.iOSAppId);
    } else {
      Logging::LogWarning(platform + " is not handled in the attribution initialisation");
      sdk.Init("", "");
    }
    if (config.autoStartAndLogSession) {
      sdk.Start();
      // The session event goes through the kit's own pipeline and not straight to the SDK; OnlyTo
      // names this adapter as its one receiver.
      Analytics::Instance().LogEvent("af_open_session", {{"af_count", 1}}).OnlyTo({AdapterID::APPSFLYER});
    }
    onCompleted(true);
  }

  void SetUserId(const std::string& userId) override { AttributionSdk::Instance().SetCustomerUserId(userId); }
  void SetUserProperty(const std::string& key, const std::string& value) override {
    AttributionSdk::Instance().SetAdditionalData({{key, value}});
  }

 private:
  AnalyticsAdapterBaseConfig& Config() const override { return VelGDKConfigExtension::GetConfig(*this)->appsFlyer; }
  void Send(const std::string& name, const ValueMap& parameters) override {
    AttributionSdk::Texts texts;
    // The SDK takes texts only, so a number such as the af_count of 1 above is converted before it
    // goes out.
    for (const auto& [key, value] : parameters) texts[key] = value.ToText();
    AttributionSdk::Instance().SendEvent(name, texts);
  }
};

}  // namespace

void RegisterServiceAdapters() {
  FirebaseAnalyticsAdapter::AutoStart();
  AppsFlyerAdapter::AutoStart();
}

}  // namespace tessaly::telemetry
