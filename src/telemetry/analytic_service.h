// The game's one entry to analytics, and the context that several screens put into their events.
//
//     AnalyticService::LogEvent(TrackingName::LevelUp, {{TrackingParams::Level, level}});
#pragma once

#include "core/base/singleton.h"
#include "platform/data/json.h"
#include "state/constants/tracking.h"

namespace tessaly::telemetry {

/// Which outputs an event may reach. One that names no output of this build leaves it to the adapters' settings.
NAMED_ENUM(ANALYTIC_MODULE, ALL, ENGINE, FIREBASE, APPSFLYER, FACEBOOK, ENGINE_FIREBASE, ENGINE_APPFLYER,
           ENGINE_FACEBOOK, ENGINE_FIREBASE_APPSFLYER, ENGINE_APPFLYER_FACEBOOK, ENGINE_FACEBOOK_FIREBASE,
           ALL_EXCLUDE_APPSFLYER);

class AnalyticService : public core::SingletonMono<AnalyticService> {
 public:
  static void LogEvent(const std::string& name, const ValueMap& parameters = {},
                       ANALYTIC_MODULE module = ANALYTIC_MODULE::ALL_EXCLUDE_APPSFLYER);
  static void AppsFlyerLogEvent(const std::string& name, const ValueMap& parameters = {});
  static void Track_SongStartUnique(const ValueMap& parameters);

  /// Also makes the two the current placement and song.
  void VideoAds_Click_At(std::string placement, std::string songName);

  /// Counts the days since the first start, and reports each of the first thirty once.
  static void TrackingRetention();
  /// Adds the stored count of `key`, 0 when there is none, to `counts`.
  static void GetAccumulatedCount(const std::string& key, OrderedMap<std::string, int>& counts);

  /// Of the latest ad report.
  std::string CurrentPlacement;
  std::string CurrentSong;
  /// Where the song being played was chosen, and of what kind it is.
  std::string CurrentSongPlacement;
  std::string CurrentSongType;
  /// The real time of the tap on the first-use screen's song, until the run's start takes it.
  float APSongClickTime = 0;

 private:
  void OnStarted() override { MigrateAnalyticsData(); }
  void OnAppPause(bool paused) override;

  void MigrateAnalyticsData();
};

}  // namespace tessaly::telemetry
