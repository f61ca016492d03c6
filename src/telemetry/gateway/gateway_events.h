// The typed events of the event gateway. Callers take it from the hub, and raise nothing when there is none:
//
//     if (IEventGateway* gateway = Gateway()) gateway->LogSongClick(song, {location, count});
#pragma once

#include "core/hub/vel_sdk.h"
#include "platform/data/json.h"

namespace tessaly::telemetry {

/// Where something happened, and how often it has on this device, this time included.
struct Occasion {
  std::string location;
  int accumulatedCount = 0;
};

struct AdShowing {
  Occasion occasion;
  /// These two are empty when no song is in play.
  std::optional<std::string> songLumoId;
  std::optional<std::string> songName;
  std::string songUnlockType;
  /// For a rewarded video: the name of the kind of reward.
  std::optional<std::string> reward;
};

/// What every song event says of its song.
struct SongBlock {
  std::string songLumoId;
  std::string songName;
  std::string songMode;
  int songOrder = 0;  ///< 0 for a song that ships with the game.
  std::string songUnlockType;
  std::string songPlayType;
};

struct RunOutcome {
  int songProgress = 0;  ///< Percent.
  int songScore = 0;
  int songPlayTime = 0;  ///< Seconds.
  int songLastNote = 0;
  int songPlayTimeMIDI = 0;
  int currencyEarned = 0;
};

/// A typed event made before it is due, for one that is raised during a song. Raising it sends what the matching `Log`
/// call would send then, as long as the parameters given when it was made still hold; the state of the connection and
/// the parameters common to all events are filled in afresh. That allocates nothing while their texts fit the room
/// that they took when the event was made.
class PreparedEvent {
 public:
  bool IsReady() const { return !name.empty(); }
  /// Of a parameter that was given when the event was made.
  void Set(std::string_view parameter, int value);

 private:
  friend class IEventGateway;
  friend class EventGateway;

  std::string name;
  ValueMap parameters;
};

/// The state of the connection is added to each event that carries it.
class IEventGateway {
 public:
  virtual ~IEventGateway() = default;

  virtual void SetInstallSource(std::string installSource) = 0;

  void LogFullAdsRequest(const Occasion& ad) { LogTyped("fullads_request", AdParameters(ad)); }
  void LogFullAdsRequestFailed(const Occasion& ad) { LogTyped("fullads_request_failed", AdParameters(ad)); }
  void LogFullAdsRequestSuccess(const Occasion& ad) { LogTyped("fullads_request_success", AdParameters(ad)); }
  void LogFullAdsShowReady(const AdShowing& ad) { LogTyped("fullads_show_ready", AdParameters(ad)); }
  void LogFullAdsShowNotReady(const AdShowing& ad) { LogTyped("fullads_show_notready", AdParameters(ad)); }
  void LogFullAdsShow(const AdShowing& ad) { LogTyped("fullads_show", AdParameters(ad)); }
  void LogFullAdsShowFailed(const AdShowing& ad) { LogTyped("fullads_show_failed", AdParameters(ad)); }
  void LogFullAdsFinish(const AdShowing& ad) { LogTyped("fullads_finish", AdParameters(ad)); }
  void LogFullAdsClick(const AdShowing& ad) { LogTyped("fullads_click", AdParameters(ad)); }
  void LogVideoAdsShowReady(const AdShowing& ad) { LogTyped("videoads_show_ready", AdParameters(ad)); }
  void LogVideoAdsShowNotReady(const AdShowing& ad) { LogTyped("videoads_show_notready", AdParameters(ad)); }
  void LogVideoAdsShow(const AdShowing& ad) { LogTyped("videoads_show", AdParameters(ad)); }
  void LogVideoAdsShowFailed(const AdShowing& ad) { LogTyped("videoads_show_failed", AdParameters(ad)); }
  void LogVideoAdsFinish(const AdShowing& ad) { LogTyped("videoads_finish", AdParameters(ad)); }
  void LogVideoAdsClick(const AdShowing& ad) { LogTyped("videoads_click", AdParameters(ad)); }
  void LogBannerRequest() { LogTyped("bannerads_request", {}); }
  void LogBannerRequestFailed() { LogTyped("bannerads_request_failed", {}); }
  void LogBannerRequestSuccess() { LogTyped("bannerads_request_success", {}); }
  void LogBannerReady() { LogTyped("bannerads_ready", {}); }
  void LogBannerNotReady() { LogTyped("bannerads_not_ready", {}); }
  void LogBannerShow() { LogTyped("bannerads_show", {}); }
  void LogBannerClick() { LogTyped("bannerads_click", {}); }

  void LogSongStart(const SongBlock& song, const Occasion& at) { LogTyped("song_start", SongParameters(song, at)); }
  void LogSongClick(const SongBlock& song, const Occasion& at) { LogTyped("song_click", SongParameters(song, at)); }
  void LogSongAP(const SongBlock& song, const Occasion& at) { LogTyped("song_ap", SongParameters(song, at)); }
  void LogSongUnlock(const SongBlock& song, const Occasion& at) { LogTyped("song_unlock", SongParameters(song, at)); }
  void LogMeStart(const SongBlock& song, const Occasion& at) { LogTyped("me_start", SongParameters(song, at)); }
  /// Raised with `Log`, after its count is set.
  PreparedEvent PrepareMeStart(const SongBlock& song, const Occasion& at) {
    return Prepare("me_start", SongParameters(song, at));
  }
  void Log(PreparedEvent& event);
  void LogSongRevive(const SongBlock& song) { LogTyped("song_revive", SongParameters(song)); }
  void LogSongReviveImpression(const SongBlock& song) { LogTyped("song_revive_impression", SongParameters(song)); }
  void LogSongImpression(const SongBlock& song, const Occasion& at);
  void LogSongEnd(const SongBlock& song, const Occasion& at, int songPlayTime);
  void LogSongResult(const SongBlock& song, const Occasion& at, const RunOutcome& run);
  void LogMeResult(const SongBlock& song, const Occasion& at, const RunOutcome& run);
  void LogSongFailed(const SongBlock& song, const Occasion& at, const RunOutcome& run, std::string_view obstacleType,
                     bool ableToRevive);

  /// These send nothing: the identity service reports the app's sessions and sign-ins.
  void LogAppFirstOpen() {}
  void LogAppOpen() {}
  void LogAppClose() {}
  void LogUserLogin() {}
  void LogUserLogout() {}

 private:
  /// Adds the common parameters and sends.
  virtual void LogTyped(const std::string& eventName, ValueMap parameters) = 0;
  /// Adds the common parameters.
  virtual PreparedEvent Prepare(std::string eventName, ValueMap parameters) = 0;
  /// Fills in the common parameters again and sends.
  virtual void LogPrepared(PreparedEvent& event) = 0;

  static ValueMap AdParameters(const Occasion& at);
  static ValueMap AdParameters(const AdShowing& ad);
  static ValueMap SongParameters(const SongBlock& song);
  static ValueMap SongParameters(const SongBlock& song, const Occasion& at);
  static ValueMap RunParameters(const SongBlock& song, const Occasion& at, const RunOutcome& run);
};

inline IEventGateway* Gateway() { return core::VelSDK::GetService<IEventGateway>(); }

}  // namespace tessaly::telemetry
