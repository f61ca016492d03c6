// Counts ad steps and song occasions in the preferences, and mirrors each count to the analytics service as a user
// property. It also keeps the clocks of the current run. Main thread only.
#pragma once

#include <span>

#include "core/base/singleton.h"
#include "platform/time/date_time.h"

namespace tessaly::telemetry {

class UserPropertiesTracker : public core::SingletonMonoDontDestroy<UserPropertiesTracker> {
 public:
  /// The live one, which the scene carries; none, with an error line, when it does not.
  static Ref<UserPropertiesTracker> Instance();

  /// The keys that can be sent, but for the attribution id.
  static std::span<const char* const> CounterKeys();

  /// False for an unknown key, and while analytics are off.
  static bool SetProperty(std::string_view key, const Value& value);
  static void SetLevel(int level) { SetProperty("lvl", level); }
  static void SetUID(std::string_view id) { SetProperty("uid", id); }
  static void SetAppsFlyerID(std::string_view id) { SetProperty("appsflyer_id", id); }

  /// Each counts whether or not the property can be sent, and gives the new count.
  static int AddInterstitialRequestCount() { return Count("fullads_request"); }
  static int AddInterstitialRequestFailedCount() { return Count("fullads_request_failed"); }
  static int AddInterstitialRequestSuccessCount() { return Count("fullads_request_success"); }
  static int AddInterstitialShowReadyCount() { return Count("fullads_show_ready"); }
  static int AddInterstitialShowNotReadyCount() { return Count("fullads_show_notready"); }
  static int AddInterstitialShowCount() { return Count("fullads_show"); }
  static int AddInterstitialShowFailedCount() { return Count("fullads_show_failed"); }
  static int AddInterstitialFinishCount() { return Count("fullads_finish"); }
  static int AddInterstitialClickCount() { return Count("fullads_click"); }
  static int AddRewardVideoShowReady() { return Count("videoads_show_ready"); }
  static int AddRewardVideoShowNotReady() { return Count("videoads_show_not_ready"); }
  static int AddRewardVideoShowCount() { return Count("videoads_show"); }
  static int AddRewardVideoShowFailedCount() { return Count("videoads_show_failed"); }
  static int AddRewardVideoFinishCount() { return Count("videoads_finish"); }
  static int AddRewardVideoClickCount() { return Count("videoads_click"); }
  static int AddSessionCount() { return Count("session"); }
  static int AddSongImpression() { return Count("song_impression"); }
  static int AddSongClick() { return Count("song_click"); }
  static int AddSongAP() { return Count("song_ap"); }
  static int AddSongUnlock() { return Count("song_unlock"); }
  static int AddMEStart() { return Count(kMEStart); }
  /// Makes room for that count before a song, during which it is reached.
  static void PrepareMEStart();
  static int AddSongFail() { return Count("song_fail"); }
  static int AddSongResult() { return Count("song_result"); }
  static int AddMEResult() { return Count("me_result"); }
  static int AddSongBuy() { return Count("song_buy"); }
  /// Also restarts the clocks of the run.
  static int AddSongStart();
  /// Also adds the run's time to "play_time".
  static int AddSongEnd();

  static void AddTotalPlayTime(float seconds) { AddSeconds("total_time", seconds); }
  static void AddTimeSP(float seconds) { AddSeconds("play_time", seconds); }
  void UpdateTotalPlayTime() { AddTotalPlayTime(Lap(curTotalTime)); }
  void UpdateTotalTimeSP() const { AddTimeSP(playTimePassed); }
  void AddPlayTimePass(float seconds) { playTimePassed += seconds; }
  /// Seconds since the last call; 0 at the first.
  float GetDiffPlayDateTime() { return Lap(curPlayTime); }
  void CacheTimePlayedForCont() { timePassedCont = timePlay; }

  /// The preferences that hold the counts: 0 for a key that has none.
  static int GetCachedInt(std::string_view key);
  static float GetCachedFloat(std::string_view key);
  static void CacheInt(std::string_view key, int value);
  static void CacheFloat(std::string_view key, float value);
  static void CacheString(std::string_view key, std::string_view value);

  /// Seconds since the run's start tile was tapped.
  float timePlay = 0;
  /// `timePlay` when the continue dialog was last shown.
  float timePassedCont = 0;

 private:
  void OnFrame() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override { UpdateTotalPlayTime(); }

  static constexpr const char* kMEStart = "me_start";

  static int Count(const char* key);
  static void AddSeconds(const char* key, float seconds);
  static float Lap(std::optional<DateTime>& since);

  float playTimePassed = 0;
  std::optional<DateTime> curTotalTime;
  std::optional<DateTime> curPlayTime;
};

}  // namespace tessaly::telemetry
