/*
 * Keeps running counts and totals of seconds in the preferences and mirrors them to the analytics
 * service as user properties. Count and AddSeconds read the stored value, add to it, try to send
 * it and then store it, whether or not it was sent. The preference keeps the caller's key even
 * where the property bears another name. Frame time drives the clocks of a run, while wall-clock
 * time drives the total that is added on pause and on quit.
 */
#include "telemetry/user_properties_tracker.h"

#include <algorithm>

#include "platform/storage/preferences.h"
#include "telemetry/services/firebase_manager.h"
#include "telemetry/services/hub_services.h"

namespace tessaly::telemetry {
namespace {

// clang-format off
constexpr const char* kKeys[] = {
    "ab", "uid", "bannerads_click", "bannerads_show", "fullads_request", "fullads_request_failed",
    "fullads_request_success", "fullads_show_ready", "fullads_show_notready", "fullads_click", "fullads_finish",
    "fullads_show", "fullads_show_failed", "videoads_show_ready", "videoads_show_not_ready", "videoads_click",
    "videoads_finish", "videoads_show", "videoads_show_failed", "lvl", "screen", "session", "session_duration",
    "song_click", "song_impression", "song_buy", "song_end", "song_result", "song_fail", "song_start", "song_ap",
    "song_unlock", "me_start", "me_result", "total_time", "play_time", "ccol", "cown", "scol", "sown",
};
// clang-format on

/// The keys that are not sent under their own name, or that are no counter.
constexpr std::pair<std::string_view, std::string_view> kOtherKeys[] = {
    {"fullads_show_notready", "fullads_show_not_ready"},
    {"ccol", "song_end"},
    {"cown", "song_start"},
    {"scol", "total_time"},
    {"sown", "play_time"},
    {"appsflyer_id", "appsflyer_id"},
};

// The renamed keys are searched first, because several of them also stand in kKeys and would
// otherwise pass unchanged: "ccol" gives "song_end", while "lvl" gives "lvl". In the second case
// the result views the caller's text, so it must not outlive it.
std::optional<std::string_view> PropertyOf(std::string_view key) {
  for (const auto& [other, property] : kOtherKeys) {
    if (other == key) return property;
  }
  return std::ranges::count(kKeys, key) > 0 ? std::optional(key) : std::nullopt;
}

}  // namespace

REGISTER_CLASS(UserPropertiesTracker);

Ref<UserPropertiesTracker> UserPropertiesTracker::Instance() {
  if (!IsInstanceValid() && !Scene::FindComponent<UserPropertiesTracker>()) {
    Log::Error("InterstitialManager instance is null, is this an error?");
    return {};
  }
  return core::SingletonMono<UserPropertiesTracker, true>::Instance();
}

std::span<const char* const> UserPropertiesTracker::CounterKeys() { return kKeys; }

bool UserPropertiesTracker::SetProperty(std::string_view key, const Value& value) {
  const std::optional<std::string_view> property = PropertyOf(key);
  // Tested ahead of the service and the flag, so an unknown key is reported even while analytics
  // are off.
  if (!property) Log::Error("UserPropertiesTracker you are not init for this key, and it not be tracked!");
  auto* analytics = core::VelSDK::GetService<IFirebaseAnalytics>();
  if (!property || !analytics || !FirebaseManager::isFirebaseAnalyticInitSuccess) return false;
  // A float goes out with at most seven significant digits: 12.345678 becomes "12.34568".
  const std::string text = value.Is<float>() ? fmt::format("{:.7g}", value.As<float>()) : value.ToText();
  Log::Info("UserPropertiesTracker [{}] : {}", key, text);
  analytics->SetUserProperty(*property, text);
  return true;
}

void UserPropertiesTracker::PrepareMEStart() { Preferences::Reserve(kMEStart); }

int UserPropertiesTracker::GetCachedInt(std::string_view key) { return Preferences::GetInt(key); }
float UserPropertiesTracker::GetCachedFloat(std::string_view key) { return Preferences::GetFloat(key); }
void UserPropertiesTracker::CacheInt(std::string_view key, int value) { Preferences::SetInt(key, value); }
void UserPropertiesTracker::CacheFloat(std::string_view key, float value) { Preferences::SetFloat(key, value); }
void UserPropertiesTracker::CacheString(std::string_view key, std::string_view value) {
  Preferences::SetString(key, value);
}

int UserPropertiesTracker::Count(const char* key) {
  // Adding 1.0 makes the sum a double, so a count of 2147483647 does not overflow in the addition
  // itself.
  const int count = TruncateToInt(GetCachedInt(key) + 1.0);
  SetProperty(key, count);
  CacheInt(key, count);
  return count;
}

void UserPropertiesTracker::AddSeconds(const char* key, float seconds) {
  const float total = GetCachedFloat(key) + seconds;
  SetProperty(key, total);
  CacheFloat(key, total);
}

int UserPropertiesTracker::AddSongStart() {
  // Both clocks restart together, so the next AddSongEnd adds only what has gathered since this
  // call.
  Instance()->playTimePassed = Instance()->timePlay = 0;
  return Count("song_start");
}

int UserPropertiesTracker::AddSongEnd() {
  const int count = Count("song_end");
  // Adds the run's clock without resetting it, so each end needs its own AddSongStart before it.
  Instance()->UpdateTotalTimeSP();
  return count;
}

float UserPropertiesTracker::Lap(std::optional<DateTime>& since) {
  // The exchange stores the present time and hands back the former one; an empty one counts as now
  // and gives 0. A lap from 10:00:00 to 10:00:07 gives 7, and the next is measured from 10:00:07.
  const DateTime now = DateTime::Now();
  // The clock may have been set back meanwhile.
  return std::max(0.f, float((now - std::exchange(since, now).value_or(now)).TotalSeconds()));
}

void UserPropertiesTracker::OnFrame() {
  playTimePassed += Time::Delta();
  timePlay += Time::Delta();
}

void UserPropertiesTracker::OnAppPause(bool paused) {
  // Must precede the assignment below, which clears the time that this lap is measured from.
  if (paused) UpdateTotalPlayTime();
  // The clock stands while paused, so that a quit from the background adds nothing.
  curTotalTime = paused ? std::nullopt : std::optional(DateTime::Now());
}

}  // namespace tessaly::telemetry
