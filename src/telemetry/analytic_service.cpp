/*
 * Passes the game's events to the analytics kit, limited to the adapters that `AdaptersOf` picks
 * for the module. The named trackers all end in `LogEvent`; `VideoAds_Click_At` also updates the
 * shared placement and song. Retention is counted in the preferences each time the app is paused,
 * and the stored counters are handed to the kit when the service starts.
 */
#include "telemetry/analytic_service.h"

#include "platform/storage/preferences.h"
#include "platform/time/date_time.h"
#include "platform/web/web.h"
#include "state/constants/names.h"
#include "telemetry/kit/analytics.h"
#include "telemetry/kit/vel_gdk.h"
#include "telemetry/user_properties_tracker.h"

namespace tessaly::telemetry {
namespace {

using namespace state;

// `LogEvent` defaults to `ALL_EXCLUDE_APPSFLYER`, so an event reaches AppsFlyer only when its
// caller names a module that includes it.
std::vector<std::string> AdaptersOf(ANALYTIC_MODULE module) {
  switch (module) {
    using enum ANALYTIC_MODULE;
    case ALL:
    case ENGINE_FIREBASE_APPSFLYER:
      return {AdapterID::FIREBASE_ANALYTICS, AdapterID::APPSFLYER};
    case FIREBASE:
    case ENGINE_FIREBASE:
    case ENGINE_FACEBOOK_FIREBASE:
    case ALL_EXCLUDE_APPSFLYER:
      return {AdapterID::FIREBASE_ANALYTICS};
    case APPSFLYER:
    case ENGINE_APPFLYER:
    case ENGINE_APPFLYER_FACEBOOK:
      return {AdapterID::APPSFLYER};
    // ENGINE, FACEBOOK and ENGINE_FACEBOOK end here with an empty list.
    default:
      return {};
  }
}

}  // namespace

REGISTER_CLASS(AnalyticService);

void AnalyticService::LogEvent(const std::string& name, const ValueMap& parameters, ANALYTIC_MODULE module) {
  Analytics::Instance().LogEvent(name, parameters).OnlyTo(AdaptersOf(module));
}

void AnalyticService::AppsFlyerLogEvent(const std::string& name, const ValueMap& parameters) {
  LogEvent(name, parameters, ANALYTIC_MODULE::APPSFLYER);
}

void AnalyticService::Track_SongStartUnique(const ValueMap& parameters) {
  LogEvent(TrackingName::song_start_unique, parameters);
}

void AnalyticService::VideoAds_Click_At(std::string placement, std::string songName) {
  CurrentPlacement = std::move(placement);
  CurrentSong = std::move(songName);
  // Reads the two fields, because the arguments were moved from just above.
  LogEvent(TrackingName::VideoAds_Click, {{TrackingParams::ads_placement, CurrentPlacement},
                                          {TrackingParams::song_name, CurrentSong},
                                          {TrackingParams::online, Web::IsReachable()}});
}

void AnalyticService::TrackingRetention() {
  constexpr int kLastReportedDay = 30;
  // Nothing is written before the kit is ready, so the days missed here are counted at a later
  // pause.
  if (!VelGDK::isReady()) return;
  const DateTime today(DateTime::Now().Date().Ticks());
  const auto lastDay = DateTime::ParseIso(Preferences::GetString(PlayerPrefsName::PREF_LASTDAY_PLAYED, today.ToIso()));
  // -1 marks a player never counted, which lets day 0 be reported although no day has passed.
  const int counted = Preferences::GetInt(PlayerPrefsName::PREF_RETENTIION_DAY, -1);
  if (!lastDay) {
    Log::Error("Fail to Parse DateTime in LastDayPlayed");
  } else if (const int passed = std::max(0, (today - *lastDay).Days()); passed > 0 || counted == -1) {
    // With 3 counted and the last day two days back, `passed` is 2 and `day` 5: day 5 is reported
    // and day 4 gets no event. A clock set back gives `passed` 0, which changes nothing once a
    // count exists. Adding as double keeps the sum from overflowing an int.
    const int day = TruncateToInt(std::max(counted, 0) + double(passed));
    if (day <= kLastReportedDay) AppsFlyerLogEvent(fmt::format("{}_{}", TrackingName::Retention, day));
    // Count and date are stored together; with an old date the same days would be added again.
    // Past day 30 both still move on, without an event.
    Preferences::SetInt(PlayerPrefsName::PREF_RETENTIION_DAY, day);
    Preferences::SetString(PlayerPrefsName::PREF_LASTDAY_PLAYED, today.ToIso());
  }
  Preferences::Save();
}

void AnalyticService::OnAppPause(bool paused) {
  if (paused) TrackingRetention();
}

void AnalyticService::GetAccumulatedCount(const std::string& key, OrderedMap<std::string, int>& counts) {
  counts[key] = Preferences::GetInt(key);
}

void AnalyticService::MigrateAnalyticsData() {
  Analytics::Counts counts;
  // A counter never stored goes in as 0 rather than being left out.
  for (const char* key : UserPropertiesTracker::CounterKeys()) GetAccumulatedCount(key, counts);
  Analytics::Instance().Migrate({}, counts);
}

}  // namespace tessaly::telemetry
