/*
 * Downloads a set of texts, keeps it in the secure store and answers lookups from it, with the
 * caller's defaults behind it. The constructor reads the stored copy, so the values of an earlier
 * run are in force before a download ends. A fetch either finds the last success young enough or
 * joins the waiting callbacks, and the one that finds nobody waiting starts the download that
 * answers them all.
 */
#include "platform/services/remote_config.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "platform/host/background.h"
#include "platform/storage/secure_store.h"
#include "platform/web/web_request.h"

namespace tessaly {
namespace {

/// In the secure store, because the values include the console's pass phrase.
constexpr char kCacheKey[] = "remote_config_values";
constexpr float kTimeoutSeconds = 60;
constexpr int kTooManyRequests = 429;
constexpr double kThrottleSeconds = 60;

}  // namespace

DependencyStatus CheckServiceDependencies() {
  if (!Settings::Flag("services.unavailable")) return DependencyStatus::Available;
  return ParseEnum<DependencyStatus>(Settings::Text("services.unavailableReason"))
      .value_or(DependencyStatus::UnavailableOther);
}

RemoteConfig::RemoteConfig() : fetched(TryFromJson<Texts>(SecureStore::GetString(kCacheKey, "{}")).value_or(Texts{})) {}

void RemoteConfig::Fetch(TimeSpan maxAge, Callback<TaskEnd> done) {
  // `info` is not stored, so the first fetch of a run asks the server even when there are stored
  // values.
  const bool fresh = info.status == FetchStatus::Success && DateTime::UtcNow() - info.fetchTime < maxAge;
  // The second test keeps a zero `maxAge` downloading even when the clock was set back and the age
  // comes out negative.
  if (fresh && maxAge > TimeSpan{}) return Activate(std::move(done));
  waiting.push_back(std::move(done));
  if (waiting.size() == 1) RunRoutine(this, Download());
}

void RemoteConfig::Activate(Callback<TaskEnd> done) {
  Background::Post(Unowned([done = std::move(done)] { done(TaskEnd::Completed); }));
}

Routine RemoteConfig::Download() {
  const WebRequest request = WebRequest::Get(Settings::Text("remoteConfig.url"), {.timeout = kTimeoutSeconds});
  co_await request;
  // A reply that cannot be parsed ends as a failure, and the values already held stay in force.
  const std::optional<Texts> values = request.Failed() ? std::nullopt : TryFromJson<Texts>(request.Text());
  if (values) {
    if (*values != fetched) SecureStore::SetString(kCacheKey, ToJson(fetched = *values));
    info = {FetchStatus::Success, DateTime::UtcNow()};
  } else if (request.Status() == kTooManyRequests) {
    info = {FetchStatus::Throttled, info.fetchTime, DateTime::UtcNow().AddSeconds(kThrottleSeconds)};
  } else {
    info.status = FetchStatus::Error;
  }
  // The list is emptied before the calls, so that a callback that fetches again finds it empty and
  // starts a new download.
  for (const Callback<TaskEnd>& done : std::exchange(waiting, {})) {
    Guarded("a remote-configuration callback", [&] { done(values ? TaskEnd::Completed : TaskEnd::Faulted); });
  }
}

std::vector<std::string> RemoteConfig::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : fetched) keys.push_back(key);
  for (const auto& [key, value] : defaults) {
    if (!fetched.contains(key)) keys.push_back(key);
  }
  return keys;
}

std::string RemoteConfig::GetString(std::string_view key) const {
  return fetched.contains(key) ? fetched.at(key) : defaults.contains(key) ? defaults.at(key) : "";
}

int64_t RemoteConfig::GetLong(std::string_view key) const { return ParseInt64(GetString(key)).value_or(0); }
double RemoteConfig::GetDouble(std::string_view key) const { return ParseDouble(GetString(key)).value_or(0); }
// When the text is no boolean, the number 1 counts as true and other numbers as false.
bool RemoteConfig::GetBool(std::string_view key) const { return ParseBool(GetString(key)).value_or(GetLong(key) == 1); }

}  // namespace tessaly
