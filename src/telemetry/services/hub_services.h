// The interfaces under which the hub hands out its services: `core::VelSDK::GetService<IFirebaseAnalytics>()`.
#pragma once

#include "core/hub/vel_sdk.h"
#include "platform/data/json.h"
#include "platform/services/remote_config.h"

namespace tessaly::telemetry {

/// Both the analytics service and the event gateway are one.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void LogEvent(const std::string& eventName) = 0;
  virtual void LogEvent(const std::string& eventName, const ValueMap& parameters) = 0;
};

class IFirebaseAnalytics : public IAnalytics {
 public:
  virtual void SetUserId(std::string_view userId) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
  virtual void SetSessionTimeoutDuration(TimeSpan timeSpan) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool isEnable) = 0;
  virtual std::string AppId() const = 0;
};

/// With names that the analytics service accepts, and without the empty values, of which it warns.
ValueMap ToServiceParameters(const ValueMap& parameters);
/// The same without a copy when `parameters` are fit as they stand; otherwise they are converted into `converted`.
const ValueMap& ToServiceParameters(const ValueMap& parameters, ValueMap& converted);

class IFirebaseRemoteConfig {
 public:
  virtual ~IFirebaseRemoteConfig() = default;
  virtual void FetchAsync(TimeSpan cacheExpiry, Callback<TaskEnd> done) = 0;
  virtual void SetDefaultsAsync(RemoteConfig::Texts defaults) = 0;
  virtual void ActivateAsync(Callback<TaskEnd> done) = 0;
  virtual void FetchAndActivateAsync(Callback<TaskEnd> done) = 0;
  virtual std::vector<std::string> Keys() const = 0;

  Event<> OnRemoteFetchComplete;
  Event<> OnRemoteFetchFail;
};

class IAppsFlyer {
 public:
  virtual ~IAppsFlyer() = default;
  /// Starts the attribution service with the configured keys, or with these.
  virtual void Init() = 0;
  virtual void Init(std::string key, std::string appId) = 0;
  virtual void LogEvent(const std::string& eventName, const OrderedMap<std::string, std::string>& eventValues) = 0;
  virtual std::string InstallSource() const = 0;
  virtual std::string GetAppsFlyerId() const = 0;
};

/// The player's identity across the maker's apps. account/ provides it.
class IVelPassport {
 public:
  /// The preferences that hold the two ids.
  static constexpr char VEL_DEVICE_ID_KEY[] = "vel_device_id";
  static constexpr char VEL_ID_KEY[] = "VEL_ID_GENERATE_MAPPING";

  virtual ~IVelPassport() = default;
  virtual std::string DEVICE_UNIQUE_ID() const = 0;
  /// The two-letter code of the system's language.
  virtual std::string LANGUAGE() const = 0;

  /// Finds the device id, and then the player id. An empty `adUserId` stands for the device id.
  virtual void Init(std::string attributionId, std::string adUserId) = 0;
  /// Each of these may change the player id.
  virtual void LoginWithFacebook(const std::string& accessToken) = 0;
  virtual void LoginWithGoogle(const std::string& idToken) = 0;
  virtual void LoginWithApple(const std::string& identityToken) = 0;
  virtual void LogOut() = 0;

  /// The player id, and an error text that is empty unless a request has failed.
  Event<const std::string&, const std::string&> OnChanged;

  /// Empty until the identity server has answered.
  std::string VEL_ID;
  std::string VEL_DEVICE_ID;
  std::string ADVERTISING_ID;
  bool IS_TRACKING_ENABLED = false;
};

}  // namespace tessaly::telemetry
