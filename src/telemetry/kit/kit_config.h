// The analytics kit's configuration, kept in the settings under "VelGDKConfig", and its log.
#pragma once

#include "platform/reflect/reflect.h"

namespace tessaly::telemetry {

struct InitOrder {
  static void Reflect(Type<InitOrder>& type);

  std::string id;
  int order = 0;  ///< Lower starts first.
};

struct SDKConfig {
  static void Reflect(Type<SDKConfig>& type);

  bool showAnalyticsLog = true;
  bool normalizeEventName = true;
  bool checkMigrationIntegrity = true;
  bool verboseLog = false;
};

/// Which events an adapter takes when the event itself does not say.
struct AnalyticsAdapterBaseConfig {
  static void Reflect(Type<AnalyticsAdapterBaseConfig>& type);

  bool IsForbidden(const std::string& eventName) const;

  bool SendEventByDefault = false;
  std::vector<std::string> NeverSend;
  std::vector<std::string> AlwaysSend;
};

using FirebaseAnalyticsConfig = AnalyticsAdapterBaseConfig;

struct AppsFlyerConfig : AnalyticsAdapterBaseConfig {
  static void Reflect(Type<AppsFlyerConfig>& type);

  std::string iOSAppId;
  std::string iOSDevKey;
  std::string androidDevKey;
  bool autoStartAndLogSession = true;
};

/// The kit's own settings.
struct ConfigAsset {
  static void Reflect(Type<ConfigAsset>& type);

  bool simpleOrder = true;  ///< Nothing reads it.
  std::vector<InitOrder> initOrder;
  SDKConfig common;
};

/// The game's: the kit's, with the settings of each adapter.
struct VelGDKConfigAsset : ConfigAsset {
  static void Reflect(Type<VelGDKConfigAsset>& type);

  AppsFlyerConfig appsFlyer;
  FirebaseAnalyticsConfig firebaseAnalytics;
};

/// Null when the settings have none.
VelGDKConfigAsset* KitConfig();

/// Every line gets the prefix "[VelGDK] ".
namespace Logging {
/// Only with `verboseLog`.
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
/// Once in the run for each key, which is the message unless given.
void LogWarningOnce(std::string_view message, std::string_view key = {});
}  // namespace Logging

}  // namespace tessaly::telemetry
