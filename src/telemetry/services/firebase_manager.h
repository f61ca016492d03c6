// Fetches the remote configuration at start-up, turns its keys into the document that `GameManager` holds, and falls
// back on the last good copy. It also switches analytics on and listens for push messages. Main thread only.
#pragma once

#include "core/base/singleton.h"
#include "platform/data/json.h"
#include "platform/services/push_messaging.h"
#include "platform/services/remote_config.h"

namespace tessaly::telemetry {

class FirebaseManager : public core::SingletonMono<FirebaseManager> {
 public:
  /// Waits for the analytics kit, checks the services and fetches.
  Routine Init();
  /// A fetch younger than `hours` is not repeated.
  void FetchRemoteDataData(int hours);
  /// Takes the cached document, or else the built-in one; with neither, the present one stays.
  void LoadLocalFirebaseConfig();
  /// Caches the document as it is now, with a developer's edits.
  void GM_SaveCurrentConfig() const;
  /// Gives up on the remote configuration.
  void InitilizeBackupFirebase() { remoteConfigOk = true; }
  /// Nothing to do: the shared fields take their first values where they are declared.
  static void InitFirebaseProperties() {}

  /// Single keys, straight from the service.
  static int GetIntValueRemoteConfig(std::string_view key) { return int(RemoteConfig::Instance().GetLong(key)); }
  static float GetFloatValueRemoteConfig(std::string_view key) {
    return float(RemoteConfig::Instance().GetDouble(key));
  }
  static std::string GetStringValueRemoteConfig(std::string_view key) {
    return RemoteConfig::Instance().GetString(key);
  }
  static bool GetBoolValueRemoteConfig(std::string_view key) { return RemoteConfig::Instance().GetBool(key); }
  static void DisplayData();
  static void DisplayAllKeys();

  static void LogEvent(const std::string& name, const ValueMap& parameters = {});

  static inline bool isFirebaseAnalyticInitSuccess = false;
  static inline Event<> OnRemoteFetchComplete;

  /// The remote configuration has settled: it was fetched and taken, or given up.
  bool remoteConfigOk = false;
  bool IsInitialized = false;
  /// Never fetch, so that a developer's edits hold.
  bool IsUsingManualConfig = false;

 private:
  void OnEnabled() override;
  void OnDisabled() override;

  void OnDependenciesChecked(DependencyStatus status);
  void OnFetched(TaskEnd end);
  void OnFetchCompleteOK();
  void OnMessageReceived(const PushMessage& message);
  void OnTokenReceived(const std::string& token);
};

}  // namespace tessaly::telemetry
