/*
 * Holds the kit's configuration and the set of warnings already given in one engine system, which
 * KitConfig and the log functions share. The Reflect functions tie stored names to fields, and an
 * adapter's lists decide which event names it takes.
 */
#include "telemetry/kit/kit_config.h"

#include <algorithm>
#include <set>

#include "platform/base/log.h"
#include "platform/data/settings.h"
#include "platform/host/engine.h"

namespace tessaly::telemetry {
namespace {

// The configuration is read once, as this state is constructed; later calls see that copy.
struct KitState : System {
  std::optional<VelGDKConfigAsset> config = Settings::Get<std::optional<VelGDKConfigAsset>>("VelGDKConfig");
  std::set<std::string, std::less<>> warned;
};

}  // namespace

void InitOrder::Reflect(Type<InitOrder>& type) { type.Field("id", &InitOrder::id).Field("order", &InitOrder::order); }

void SDKConfig::Reflect(Type<SDKConfig>& type) {
  type.Field("showAnalyticsLog", &SDKConfig::showAnalyticsLog)
      .Field("normalizeEventName", &SDKConfig::normalizeEventName)
      .Field("checkMigrationIntegrity", &SDKConfig::checkMigrationIntegrity)
      .Field("verboseLog", &SDKConfig::verboseLog);
}

void AnalyticsAdapterBaseConfig::Reflect(Type<AnalyticsAdapterBaseConfig>& type) {
  type.Field("SendEventByDefault", &AnalyticsAdapterBaseConfig::SendEventByDefault)
      .Field("NeverSend", &AnalyticsAdapterBaseConfig::NeverSend)
      .Field("AlwaysSend", &AnalyticsAdapterBaseConfig::AlwaysSend);
}

// SendEventByDefault picks which list counts, and the other is ignored. When true, only names in
// NeverSend are forbidden. When false, only names in AlwaysSend pass, so a default-constructed
// config forbids every event. Names must match exactly.
bool AnalyticsAdapterBaseConfig::IsForbidden(const std::string& eventName) const {
  return SendEventByDefault ? std::ranges::count(NeverSend, eventName) > 0
                            : std::ranges::count(AlwaysSend, eventName) == 0;
}

void AppsFlyerConfig::Reflect(Type<AppsFlyerConfig>& type) {
  type.Base<AnalyticsAdapterBaseConfig>()
      .Field("iOSAppId", &AppsFlyerConfig::iOSAppId)
      .Field("iOSDevKey", &AppsFlyerConfig::iOSDevKey)
      .Field("androidDevKey", &AppsFlyerConfig::androidDevKey)
      .Field("autoStartAndLogSession", &AppsFlyerConfig::autoStartAndLogSession);
}

void ConfigAsset::Reflect(Type<ConfigAsset>& type) {
  type.Field("simpleOrder", &ConfigAsset::simpleOrder)
      .Field("initOrder", &ConfigAsset::initOrder)
      .Field("common", &ConfigAsset::common);
}

void VelGDKConfigAsset::Reflect(Type<VelGDKConfigAsset>& type) {
  type.Base<ConfigAsset>()
      .Field("appsFlyer", &VelGDKConfigAsset::appsFlyer)
      .Field("firebaseAnalytics", &VelGDKConfigAsset::firebaseAnalytics);
}

// The pointer leads into the shared state, so a change made through it is seen by all later
// callers.
VelGDKConfigAsset* KitConfig() {
  std::optional<VelGDKConfigAsset>& config = Engine::Use<KitState>().config;
  return config ? &*config : nullptr;
}

void Logging::Log(std::string_view message) {
  // Without a configuration this stays silent, whereas warnings and errors are logged regardless.
  if (KitConfig() && KitConfig()->common.verboseLog) Log::Info("[VelGDK] {}", message);
}

void Logging::LogWarning(std::string_view message) { Log::Warning("[VelGDK] {}", message); }

void Logging::LogError(std::string_view message) { Log::Error("[VelGDK] {}", message); }

void Logging::LogWarningOnce(std::string_view message, std::string_view key) {
  // emplace reports true only for a new entry, so the first call logs and repeats do nothing. A
  // key lets differing texts count as one: "a failed" and "b failed" under the key "load" log just
  // the first. Keys and plain messages share the same set.
  if (Engine::Use<KitState>().warned.emplace(key.empty() ? message : key).second) LogWarning(message);
}

}  // namespace tessaly::telemetry
