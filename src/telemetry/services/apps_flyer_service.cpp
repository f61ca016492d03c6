/*
 * Starts the attribution SDK and feeds its findings back into telemetry. HubAppsFlyerService makes
 * the SDK calls: it initialises with keys from the settings, or with keys handed to it, and passes
 * the af_status of the conversion data to the gateway as install source. AppsFlyerService sits on
 * top, hands over the keys of the game configuration and polls until there is an attribution id to
 * set as a user property. The two meet only through the IAppsFlyer service lookup.
 */
#include "telemetry/services/apps_flyer_service.h"

#include "platform/device/device.h"
#include "platform/services/attribution.h"
#include "state/game_manager.h"
#include "telemetry/gateway/gateway_events.h"
#include "telemetry/services/hub_services.h"
#include "telemetry/user_properties_tracker.h"

namespace tessaly::telemetry {
namespace {

using core::VelSDK;

std::string AppIdOr(std::string appId) { return appId.empty() ? Device::App().identifier : appId; }

/// Kept in the settings under its name.
struct AppsFlyerConfiguration {
  static void Reflect(Type<AppsFlyerConfiguration>& type) {
    type.Field("IOSDevKey", &AppsFlyerConfiguration::IOSDevKey)
        .Field("AndroidDevKey", &AppsFlyerConfiguration::AndroidDevKey)
        .Field("IOSAppID", &AppsFlyerConfiguration::IOSAppID)
        .Field("AndroidAppID", &AppsFlyerConfiguration::AndroidAppID);
  }

  std::string IOSDevKey, AndroidDevKey, IOSAppID, AndroidAppID;
};

/// The hub's service: starts the attribution SDK and turns its conversion data into the gateway's install source.
class HubAppsFlyerService : public Component, public IAppsFlyer, public core::IVelSDKService {
 public:
  static void Reflect(Type<HubAppsFlyerService>& type) { type.Field("autoStart", &HubAppsFlyerService::autoStart); }

  bool IsInitialized() const override { return started; }

  void Init() override {
    // Without a configuration nothing starts, and IsInitialized stays false.
    if (!configuration) return;
    const auto* passport = VelSDK::GetService<IVelPassport>();
    AttributionSdk& sdk = AttributionSdk::Instance();
    // Set before Init and Start, so that the SDK has the id when its first data goes out; with no
    // passport service the id is empty.
    sdk.SetCustomerUserId(passport ? passport->VEL_DEVICE_ID : "");
    sdk.Init(configuration->AndroidDevKey, AppIdOr(configuration->AndroidAppID),
             {this, &HubAppsFlyerService::onConversionDataSuccess});
    sdk.Start();
    sdk.SendEvent("af_open_session", {{"af_count", "1"}});
    started = true;
  }

  void Init(std::string key, std::string appId) override {
    // Replaces the whole configuration, including what the settings gave; the two iOS fields
    // become empty.
    configuration = {.AndroidDevKey = std::move(key), .AndroidAppID = std::move(appId)};
    Init();
  }

  void LogEvent(const std::string& eventName, const AttributionSdk::Texts& eventValues) override {
    AttributionSdk::Instance().SendEvent(eventName, eventValues);
  }
  std::string InstallSource() const override { return installSource; }
  std::string GetAppsFlyerId() const override { return AttributionSdk::Instance().AttributionId(); }

 private:
  void OnStarted() override {
    if (!configuration) return Log::Error("The attribution configuration was not found");
    if (autoStart) Init();
  }

  void onConversionDataSuccess(const std::string& conversionData) {
    // Text that does not parse becomes an empty map, so it ends at the af_status check and the
    // last known source stays.
    const ValueMap data = TryFromJson<ValueMap>(conversionData).value_or(ValueMap{});
    if (!data.contains("af_status")) return;
    installSource = data.at("af_status").ToText();
    // The source is kept in the member as well, so InstallSource can answer even when there is no
    // gateway.
    if (IEventGateway* gateway = Gateway()) gateway->SetInstallSource(installSource);
  }

  std::optional<AppsFlyerConfiguration> configuration =
      Settings::Get<std::optional<AppsFlyerConfiguration>>("AppsFlyerConfiguration");
  bool autoStart = true;
  bool started = false;
  std::string installSource;
};

REGISTER_CLASS(HubAppsFlyerService);

}  // namespace

REGISTER_CLASS(AppsFlyerService);

Ref<AppsFlyerService> AppsFlyerService::Instance() {
  // The base is asked only when a live instance or one in the scene exists; otherwise callers get
  // an empty Ref and have to check for it.
  if (!IsInstanceValid() && !Scene::FindComponent<AppsFlyerService>()) {
    Log::Error("InterstitialManager instance is null, is this an error?");
    return {};
  }
  return core::SingletonMono<AppsFlyerService, true>::Instance();
}

void AppsFlyerService::Init() {
  const std::string appId = AppIdOr(state::Configs().KeyAppsFlyerGoogleID);
  if (auto* service = VelSDK::GetService<IAppsFlyer>()) service->Init(state::Configs().KeyAppsFlyer, appId);
  Log::Info("Attribution app id: {}", appId);
  RecheckAppsFlyerID = StartRoutine(CheckAppsID());
}

Routine AppsFlyerService::CheckAppsID() {
  while (true) {
    // Looked up anew each round, so a service that appears later is found; a missing one counts as
    // an id not known yet.
    const auto* service = VelSDK::GetService<IAppsFlyer>();
    if (const std::string id = service ? service->GetAppsFlyerId() : ""; !id.empty()) {
      co_return UserPropertiesTracker::SetAppsFlyerID(id);
    }
    Log::Info("The attribution id is not known yet; checking again later");
    co_await Seconds(float(state::Configs().TimeRecheckAppsFlyer));
  }
}

}  // namespace tessaly::telemetry
