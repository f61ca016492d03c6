/*
 * Brings up the Firebase services and keeps the game's remote configuration. Init waits for the
 * kit and checks the dependencies; then either a manual configuration is loaded from the device,
 * or a fetch runs whose values are joined into one JSON document and parsed into
 * state::RemoteConfigs. A document parsed after a fetch also goes into the secure store, where the
 * manual path looks first. remoteConfigOk is set on paths without remote data too, so it does not
 * prove that any arrived. Push messages and the registration token come in separately, between
 * OnEnabled and OnDisabled.
 */
#include "telemetry/services/firebase_manager.h"

#include "core/files/file_utilities.h"
#include "platform/base/text.h"
#include "platform/services/analytics.h"
#include "platform/storage/secure_store.h"
#include "platform/web/web.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "telemetry/gateway/event_gateway_configuration.h"
#include "telemetry/kit/vel_gdk.h"
#include "telemetry/services/fetch_report.h"
#include "telemetry/services/hub_services.h"

namespace tessaly::telemetry {
namespace {

using core::VelSDK;
using state::GameConfigFirebase;

// In the secure store: the document holds the console's pass phrase. For the same reason its text is never logged.
constexpr char kDocumentKey[] = "CONFIG_FIREBASE_LOCAL";
constexpr char kPushTokenKey[] = "key_firebase_token";
constexpr char kPushTopic[] = "TestTopic";

/// Each value is a JSON literal, so the pairs only need braces round them.
std::string JoinIntoObject(const std::vector<std::string>& keys) {
  std::vector<std::string> pairs;
  for (const std::string& key : keys) {
    const std::string value = RemoteConfig::Instance().GetString(key);
    // An empty value would leave a key with nothing behind its colon and break the JSON. With a =
    // 5 and b empty the result is {"a":5}.
    if (!value.empty()) pairs.push_back(ToJson(key) + ":" + value);
  }
  if (pairs.empty()) throw Error("There are no values");
  return "{" + Join(pairs, ",") + "}";
}

void StoreSecret(const char* key, const std::string& text) {
  if (SecureStore::GetString(key) != text) SecureStore::SetString(key, text);
}

}  // namespace

REGISTER_CLASS(FirebaseManager);

Routine FirebaseManager::Init() {
  co_await Until(VelGDK::isReady);
  AnalyticsSdk::CheckDependencies({this, &FirebaseManager::OnDependenciesChecked});
}

void FirebaseManager::OnDependenciesChecked(DependencyStatus status) {
  if (status != DependencyStatus::Available) {
    LogMissingDependencies(status);
    // No fetch follows on this path, so the flag is set here and the services below stay
    // untouched.
    remoteConfigOk = true;
    return;
  }
  IsInitialized = true;
  Log::Info("Velmora InitializeFirebase");
  if (auto* analytics = VelSDK::GetService<IFirebaseAnalytics>()) {
    analytics->SetAnalyticsCollectionEnabled(true);
    isFirebaseAnalyticInitSuccess = true;
  }
  PushMessaging::Instance().Subscribe(kPushTopic);
  Log::Info("Firebase Messaging Initialized");
  if (auto* service = VelSDK::GetService<IFirebaseRemoteConfig>()) service->SetDefaultsAsync({});

  // 0 hours is the accepted age of cached values, so the fetch asks for fresh ones.
  if (!IsUsingManualConfig) return FetchRemoteDataData(0);
  Log::Info("*** Using manual config ***");
  LoadLocalFirebaseConfig();
  remoteConfigOk = true;
}

void FirebaseManager::FetchRemoteDataData(int hours) {
  // With no connection there is no request, and so no call of OnFetched.
  if (!Web::IsReachable()) return;
  Log::Info("RemoteConfig Fetching data...");
  RemoteConfig::Instance().Fetch(TimeSpan::FromHours(hours), {this, &FirebaseManager::OnFetched});
}

void FirebaseManager::OnFetched(TaskEnd end) {
  constexpr char kCompleted[] =
      "RemoteConfig Fetch completed successfully!, Developer to do with Firebase Remote Config Here";
  if (ReportFetch(end, kCompleted) != RemoteConfig::FetchStatus::Success) return;
  if (auto* service = VelSDK::GetService<IFirebaseRemoteConfig>()) service->FetchAndActivateAsync({});
  OnFetchCompleteOK();
  DisplayAllKeys();
  // Raised after a successful fetch even when OnFetchCompleteOK logged an error and kept the old
  // document, so listeners cannot take it as proof of new values.
  OnRemoteFetchComplete.Raise();
}

void FirebaseManager::OnFetchCompleteOK() {
  const auto* service = VelSDK::GetService<IFirebaseRemoteConfig>();
  if (!service) return Log::Info("keys==null ");
  try {
    const std::string text = JoinIntoObject(service->Keys());
    // FromJson runs before the assignment, so a text on which it throws leaves the current
    // document, the secure store, the flag and the gateway switches as they were.
    const GameConfigFirebase& document = state::RemoteConfigs() = FromJson<GameConfigFirebase>(text);
    Log::Info("firebase config update {}", document.firebaseName);
    StoreSecret(kDocumentKey, text);
    remoteConfigOk = true;
    Log::Info("[XX] Firebase has fetched");
    Log::Info("countly_off_on: {}", BoolText(document.countly_off_on));
    if (EventGatewayConfiguration* gateway = EventGatewayConfiguration::Current()) {
      gateway->EnableSendEvent = document.countly_off_on;
      gateway->EnableFirebaseEvent = document.firebase_off_on;
    }
  } catch (const std::exception& error) {
    Log::Error("OnFetchComplete err: DecodeJsonfailed: {}", error.what());
  }
}

void FirebaseManager::LoadLocalFirebaseConfig() {
  Log::Info("[XX] LoadLocalFirebaseConfig");
  Log::Info("Load firebase config local");
  try {
    std::string text = SecureStore::GetString(kDocumentKey);
    // The stored text wins over the packaged file, which is read only while the store is empty and
    // is then copied into it, so later loads skip the decoding.
    if (text.empty()) {
      using core::FileUtilities;
      text = FileUtilities::DecodeData(FileUtilities::LoadFileFromResource(state::FileName::FIREBASE_CONFIG_FILE));
      if (text.empty()) return;
      StoreSecret(kDocumentKey, text);
    }
    state::RemoteConfigs() = FromJson<GameConfigFirebase>(text);
    Log::Info("[XX] Local firebase has loaded");
  } catch (const std::exception& error) {
    Log::Info("firebase config local error, load embeded default {}", error.what());
    // An exception ends in a default document, not in whichever one was in memory before.
    state::RemoteConfigs() = {};
  }
}

// Writes the document in memory to the place that LoadLocalFirebaseConfig reads first, so a later
// manual load picks it up.
void FirebaseManager::GM_SaveCurrentConfig() const { StoreSecret(kDocumentKey, ToJson(state::RemoteConfigs())); }

void FirebaseManager::DisplayData() {
  Log::Info("test_remote_config: {}", GetStringValueRemoteConfig("test_remote_config"));
}

void FirebaseManager::DisplayAllKeys() {
  Log::Info("RemoteConfig All Keys:");
  for (const std::string& key : RemoteConfig::Instance().Keys()) Log::Info("    {}", key);
}

void FirebaseManager::LogEvent(const std::string& name, const ValueMap& parameters) {
  // Without the analytics service the event is dropped, not queued.
  if (auto* analytics = VelSDK::GetService<IFirebaseAnalytics>()) analytics->LogEvent(name, parameters);
}

void FirebaseManager::OnEnabled() {
  PushMessaging& push = PushMessaging::Instance();
  // Both handlers are attached before Register, so that a token or message it brings about finds
  // them.
  push.MessageReceived.Add(this, &FirebaseManager::OnMessageReceived);
  push.TokenReceived.Add(this, &FirebaseManager::OnTokenReceived);
  push.Register();
}

void FirebaseManager::OnDisabled() {
  PushMessaging::Instance().MessageReceived.RemoveAll(this);
  PushMessaging::Instance().TokenReceived.RemoveAll(this);
}

void FirebaseManager::OnMessageReceived(const PushMessage& message) {
  if (message.notification) {
    Log::Info("title: {}", message.notification->title);
    Log::Info("body: {}", message.notification->body);
  }
  if (!message.from.empty()) Log::Info("from: {}", message.from);
  if (!message.link.empty()) Log::Info("link: {}", message.link);
  if (!message.data.empty()) Log::Info("data:");
  for (const auto& [key, value] : message.data) Log::Info("  {}: {}", key, value);
}

void FirebaseManager::OnTokenReceived(const std::string& token) {
  // The token itself goes into the secure store; the log only tells that one arrived.
  StoreSecret(kPushTokenKey, token);
  Log::Info("Firebase Received Registration Token");
}

}  // namespace tessaly::telemetry
