// The hub's analytics and remote-configuration services: thin layers over the platform's, reached only by interface.
#include "telemetry/services/hub_services.h"

#include <algorithm>

#include "platform/services/analytics.h"
#include "telemetry/kit/analytics.h"
#include "telemetry/services/fetch_report.h"

namespace tessaly::telemetry {

ValueMap ToServiceParameters(const ValueMap& parameters) {
  ValueMap accepted;
  for (const auto& [key, value] : parameters) {
    if (value.IsNone()) {
      Log::Warning("Parameter {} is null", key);
    } else {
      accepted[ValidateFirebaseName(key)] = value;
    }
  }
  return accepted;
}

const ValueMap& ToServiceParameters(const ValueMap& parameters, ValueMap& converted) {
  const bool fit = std::ranges::none_of(parameters, [](const auto& entry) {
    return entry.second.IsNone() || entry.first.find_first_of(" -") != std::string::npos;
  });
  return fit ? parameters : converted = ToServiceParameters(parameters);
}

namespace {

using core::VelSDK;

/// A service that begins once the dependency check, which the hub's services share, has found nothing missing.
class CheckedService : public Component, public core::IVelSDKService {
 public:
  bool IsInitialized() const override { return begun; }

 private:
  virtual void Begin() = 0;

  void OnCreated() override {
    // The hub runs one check at a time: while another service's runs, this one keeps the default answer and waits for
    // the shared flags.
    VelSDK::CheckDependencies([answer = answered] {
      *answer = CheckServiceDependencies();
      return *answer == DependencyStatus::Available;
    });
  }
  void OnStarted() override { StartRoutine(AwaitCheck()); }

  Routine AwaitCheck() {
    co_await Until([] { return !VelSDK::FirebaseChecking; });
    // The worker wrote the answer before the hub cleared its flag on the main thread.
    dependencyStatus = *answered;
    begun = VelSDK::FirebaseStatus;
    begun ? Begin() : LogMissingDependencies(dependencyStatus);
  }

  bool begun = false;

 protected:
  /// Written by this service's own check, on a worker; it may outlive the service.
  std::shared_ptr<DependencyStatus> answered = std::make_shared<DependencyStatus>(DependencyStatus::UnavailableOther);
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
};

class FirebaseAnalyticsService : public CheckedService, public IFirebaseAnalytics {
 public:
  void SetUserId(std::string_view userId) override { Sdk().SetUserId(userId); }
  void SetUserProperty(std::string_view name, std::string_view value) override { Sdk().SetUserProperty(name, value); }
  void SetSessionTimeoutDuration(TimeSpan timeSpan) override { Sdk().SetSessionTimeout(timeSpan); }
  void SetAnalyticsCollectionEnabled(bool isEnable) override { Sdk().SetCollectionEnabled(isEnable); }
  std::string AppId() const override { return AnalyticsSdk::AppId(); }

  /// Checks the dependencies by itself and switches collection on when they are there. Nothing calls it.
  void Init() {
    AnalyticsSdk::CheckDependencies({this, [this](DependencyStatus status) {
                                       dependencyStatus = status;
                                       status == DependencyStatus::Available ? SetAnalyticsCollectionEnabled(true)
                                                                             : LogMissingDependencies(status);
                                     }});
  }

  void LogEvent(const std::string& eventName) override { Sdk().LogEvent(eventName); }
  void LogEvent(const std::string& eventName, const ValueMap& parameters) override {
    Sdk().LogEvent(ValidateFirebaseName(eventName), ToServiceParameters(parameters));
  }

 private:
  static AnalyticsSdk& Sdk() { return AnalyticsSdk::Instance(); }

  void Begin() override {
    Log::Info("Enabling data collection.");
    SetAnalyticsCollectionEnabled(true);
  }
};

class FirebaseRemoteConfigService : public CheckedService, public IFirebaseRemoteConfig {
 public:
  void FetchAsync(TimeSpan cacheExpiry, Callback<TaskEnd> done) override { Sdk().Fetch(cacheExpiry, std::move(done)); }
  void SetDefaultsAsync(RemoteConfig::Texts defaults) override { Sdk().SetDefaults(std::move(defaults)); }
  void ActivateAsync(Callback<TaskEnd> done) override { Sdk().Activate(std::move(done)); }
  void FetchAndActivateAsync(Callback<TaskEnd> done) override { Sdk().FetchAndActivate(std::move(done)); }
  std::vector<std::string> Keys() const override { return Sdk().Keys(); }

  /// Both start the service with no defaults of its own and fetch.
  void Init() { InitializeFirebase(); }
  void InitializeFirebase() {
    SetDefaultsAsync({});
    FetchRemoteData();
  }
  void FetchRemoteData() {
    Log::Info("RemoteConfig Fetching data...");
    FetchAndActivateAsync({this, &FirebaseRemoteConfigService::OnFetched});
  }

 private:
  static RemoteConfig& Sdk() { return RemoteConfig::Instance(); }

  void Begin() override { InitializeFirebase(); }

  void OnFetched(TaskEnd end) {
    const RemoteConfig::FetchStatus status = ReportFetch(end, "RemoteConfig Fetch completed.");
    if (status == RemoteConfig::FetchStatus::Pending) return;
    if (status != RemoteConfig::FetchStatus::Success) return OnRemoteFetchFail.Raise();
    // Not waited for: the values are in force as soon as they arrive.
    FetchAndActivateAsync({});
    OnRemoteFetchComplete.Raise();
  }
};

REGISTER_CLASS(FirebaseAnalyticsService);
REGISTER_CLASS(FirebaseRemoteConfigService);

}  // namespace
}  // namespace tessaly::telemetry
