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

/// Extra parameters put after the common ones. The gateway's own operations pass none.
using CustomParams = std::vector<std::pair<std::string, Value>>;

/// Builds the ad events. Each operation puts the event's own parameters into a map in a fixed order and hands it to
/// `LogEvent`, which adds the parameters common to every event and sends it to the analytics service and the back end
/// of the live gateway. With no live gateway, nothing is sent.
class AdsEvents {
 public:
  static constexpr std::string_view EVENT_FULLADS_REQUEST = "fullads_request";
  static constexpr std::string_view EVENT_FULLADS_REQUEST_FAILED = "fullads_request_failed";
  static constexpr std::string_view EVENT_FULLADS_REQUEST_SUCCESS = "fullads_request_success";
  static constexpr std::string_view EVENT_FULLADS_SHOW_READY = "fullads_show_ready";
  static constexpr std::string_view EVENT_FULLADS_SHOW_NOTREADY = "fullads_show_notready";
  static constexpr std::string_view EVENT_FULLADS_SHOW = "fullads_show";
  static constexpr std::string_view EVENT_FULLADS_SHOW_FAILED = "fullads_show_failed";
  static constexpr std::string_view EVENT_FULLADS_FINISH = "fullads_finish";
  static constexpr std::string_view EVENT_FULLADS_CLICK = "fullads_click";
  static constexpr std::string_view EVENT_VIDEOADS_SHOW_READY = "videoads_show_ready";
  static constexpr std::string_view EVENT_VIDEOADS_SHOW_NOTREADY = "videoads_show_notready";
  static constexpr std::string_view EVENT_VIDEOADS_SHOW = "videoads_show";
  static constexpr std::string_view EVENT_VIDEOADS_SHOW_FAILED = "videoads_show_failed";
  static constexpr std::string_view EVENT_VIDEOADS_FINISH = "videoads_finish";
  static constexpr std::string_view EVENT_VIDEOADS_CLICK = "videoads_click";
  static constexpr std::string_view EVENT_BANNDER_REQUEST = "bannerads_request";
  static constexpr std::string_view EVENT_BANNDER_REQUEST_FAILED = "bannerads_request_failed";
  static constexpr std::string_view EVENT_BANNDER_REQUEST_SUCCESS = "bannerads_request_success";
  static constexpr std::string_view EVENT_BANNDER_READY = "bannerads_ready";
  static constexpr std::string_view EVENT_BANNDER_NOT_READY = "bannerads_not_ready";
  static constexpr std::string_view EVENT_BANNDER_SHOW = "bannerads_show";
  static constexpr std::string_view EVENT_BANNER_CLICK = "bannerads_click";

  static constexpr std::string_view PARAM_CONNECTION = "ep_connection";
  static constexpr std::string_view PARAM_LOCATION = "ep_location";
  static constexpr std::string_view PARAM_ACCUMULATED_COUNT = "ep_accumulated_count";
  static constexpr std::string_view PARAM_SONG_LUMO_ID = "ep_song_lumo_id";
  static constexpr std::string_view PARAM_SONG_NAME = "ep_song_name";
  static constexpr std::string_view PARAM_SONG_UNLOCK_TYPE = "ep_song_unlock_type";
  static constexpr std::string_view PARAM_REWARD = "ep_reward";

  /// The song's id and name have no value when no song is in play.
  using SongText = std::optional<std::string>;

  static void LogFullAdsRequest(std::string connection, std::string location, int accumulatedCount,
                                const CustomParams& customParams = {});
  static void LogFullAdsRequestFailed(std::string connection, std::string location, int accumulatedCount,
                                      const CustomParams& customParams = {});
  static void LogFullAdsRequestSuccess(std::string connection, std::string location, int accumulatedCount,
                                       const CustomParams& customParams = {});
  static void LogFullAdsShowReady(std::string connection, std::string location, int accumulatedCount,
                                  SongText songLumoId, SongText songName, std::string songUnlockType,
                                  const CustomParams& customParams = {});
  static void LogFullAdsShowNotReady(std::string connection, std::string location, int accumulatedCount,
                                     SongText songLumoId, SongText songName, std::string songUnlockType,
                                     const CustomParams& customParams = {});
  static void LogFullAdsShow(std::string connection, std::string location, int accumulatedCount, SongText songLumoId,
                             SongText songName, std::string songUnlockType, const CustomParams& customParams = {});
  static void LogFullAdsShowFailed(std::string connection, std::string location, int accumulatedCount,
                                   SongText songLumoId, SongText songName, std::string songUnlockType,
                                   const CustomParams& customParams = {});
  static void LogFullAdsFinish(std::string connection, std::string location, int accumulatedCount, SongText songLumoId,
                               SongText songName, std::string songUnlockType, const CustomParams& customParams = {});
  static void LogFullAdsClick(std::string connection, std::string location, int accumulatedCount, SongText songLumoId,
                              SongText songName, std::string songUnlockType, const CustomParams& customParams = {});
  static void LogVideoAdsShowReady(std::string connection, std::string location, int accumulatedCount,
                                   SongText songLumoId, SongText songName, std::string songUnlockType,
                                   std::string reward, const CustomParams& customParams = {});
  static void LogVideoAdsShowNotReady(std::string connection, std::string location, int accumulatedCount,
                                      SongText songLumoId, SongText songName, std::string songUnlockType,
                                      std::string reward, const CustomParams& customParams = {});
  static void LogVideoAdsShow(std::string connection, std::string location, int accumulatedCount, SongText songLumoId,
                              SongText songName, std::string songUnlockType, std::string reward,
                              const CustomParams& customParams = {});
  static void LogVideoAdsShowFailed(std::string connection, std::string location, int accumulatedCount,
                                    SongText songLumoId, SongText songName, std::string songUnlockType,
                                    std::string reward, const CustomParams& customParams = {});
  static void LogVideoAdsFinish(std::string connection, std::string location, int accumulatedCount, SongText songLumoId,
                                SongText songName, std::string songUnlockType, std::string reward,
                                const CustomParams& customParams = {});
  static void LogVideoAdsClick(std::string connection, std::string location, int accumulatedCount, SongText songLumoId,
                               SongText songName, std::string songUnlockType, std::string reward,
                               const CustomParams& customParams = {});
  static void LogBannerRequest(const CustomParams& customParams = {});
  static void LogBannerRequestFailed(const CustomParams& customParams = {});
  static void LogBannerRequestSuccess(const CustomParams& customParams = {});
  static void LogBannerReady(const CustomParams& customParams = {});
  static void LogBannerNotReady(const CustomParams& customParams = {});
  static void LogBannerShow(const CustomParams& customParams = {});
  static void LogBannerClick(const CustomParams& customParams = {});

  /// Adds the common parameters, then `customParams`, and sends.
  static void LogEvent(std::string_view eventName, ValueMap parameters, const CustomParams& customParams);
};

/// Builds the song and milestone events, as `AdsEvents` builds the ad events. Every song event begins with the song
/// block: the song's id, name, mode, place in the catalog (0 for one that ships with the game), unlock type, how it was
/// chosen, and the state of the connection.
class EngagementEvents {
 public:
  static constexpr std::string_view EVENT_SONG_START = "song_start";
  static constexpr std::string_view EVENT_SONG_END = "song_end";
  static constexpr std::string_view EVENT_SONG_RESULT = "song_result";
  static constexpr std::string_view EVENT_SONG_FAIL = "song_fail";
  static constexpr std::string_view EVENT_SONG_REVIVE = "song_revive";
  static constexpr std::string_view EVENT_SONG_REVIVE_IMPRESSION = "song_revive_impression";
  static constexpr std::string_view EVENT_SONG_IMPRESSION = "song_impression";
  static constexpr std::string_view EVENT_SONG_CLICK = "song_click";
  static constexpr std::string_view EVENT_SONG_AP = "song_ap";
  static constexpr std::string_view EVENT_SONG_UNLOCK = "song_unlock";
  static constexpr std::string_view EVENT_ME_START = "me_start";
  static constexpr std::string_view EVENT_ME_RESULT = "me_result";

  static constexpr std::string_view PARAM_SONG_LUMO_ID = "ep_song_lumo_id";
  static constexpr std::string_view PARAM_SONG_NAME = "ep_song_name";
  static constexpr std::string_view PARAM_SONG_MODE = "ep_song_mode";
  static constexpr std::string_view PARAM_SONG_ORDER = "ep_song_order";
  static constexpr std::string_view PARAM_SONG_UNLOCK_TYPE = "ep_song_unlock_type";
  static constexpr std::string_view PARAM_SONG_PLAY_TYPE = "ep_song_play_type";
  static constexpr std::string_view PARAM_CONNECTION = "ep_connection";
  static constexpr std::string_view PARAM_LOCATION = "ep_location";
  static constexpr std::string_view PARAM_ACCUMULATED_COUNT = "ep_accumulated_count";
  static constexpr std::string_view PARAM_SONG_PROGRESS = "ep_song_progress";
  static constexpr std::string_view PARAM_SONG_SCORE = "ep_song_score";
  static constexpr std::string_view PARAM_SONG_PLAYTIME = "ep_song_playtime";
  static constexpr std::string_view PARAM_SONG_LAST_NOTE = "ep_song_last_note";
  static constexpr std::string_view PARAM_SONG_PLAYTIME_MIDI = "ep_song_playtime_midi";
  static constexpr std::string_view PARAM_CURRENCY_EARNED = "ep_currency_earned";
  static constexpr std::string_view PARAM_OBSTACLE_TYPE = "ep_obstacle_type";
  static constexpr std::string_view PARAM_ABLE_TO_REVIVE = "ep_able_to_revive";

  static void LogSongStart(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                           std::string songUnlockType, std::string songPlayType, std::string connection,
                           std::string location, int accumulatedCount, const CustomParams& customParams = {});
  static void LogSongEnd(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                         std::string songUnlockType, std::string songPlayType, std::string connection,
                         std::string location, int accumulatedCount, int songPlayTime,
                         const CustomParams& customParams = {});
  static void LogSongResult(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                            std::string songUnlockType, std::string songPlayType, std::string connection,
                            std::string location, int accumulatedCount, int songProgress, int songScore,
                            int songPlayTime, int songLastNote, int songPlayTimeMIDI, int currencyEarned,
                            const CustomParams& customParams = {});
  static void LogSongFailed(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                            std::string songUnlockType, std::string songPlayType, std::string connection,
                            std::string location, int accumulatedCount, int songProgress, int songScore,
                            int songPlayTime, int songLastNote, int songPlayTimeMIDI, int currencyEarned,
                            std::string ostacleType, std::string ableToRevive, const CustomParams& customParams = {});
  static void LogSongRevive(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                            std::string songUnlockType, std::string songPlayType, std::string connection,
                            const CustomParams& customParams = {});
  static void LogSongReviveImpression(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                      std::string songUnlockType, std::string songPlayType, std::string connection,
                                      const CustomParams& customParams = {});
  static void LogSongImpression(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                std::string songUnlockType, std::string songPlayType, std::string connection,
                                std::string location, int accumulatedCount, const CustomParams& customParams = {});
  static void LogSongClick(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                           std::string songUnlockType, std::string songPlayType, std::string connection,
                           std::string location, int accumulatedCount, const CustomParams& customParams = {});
  static void LogSongAP(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                        std::string songUnlockType, std::string songPlayType, std::string connection,
                        std::string location, int accumulatedCount, const CustomParams& customParams = {});
  static void LogSongUnlock(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                            std::string songUnlockType, std::string songPlayType, std::string connection,
                            std::string location, int accumulatedCount, const CustomParams& customParams = {});
  static void LogMeStart(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                         std::string songUnlockType, std::string songPlayType, std::string connection,
                         std::string location, int accumulatedCount, const CustomParams& customParams = {});
  static void LogMeResult(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                          std::string songUnlockType, std::string songPlayType, std::string connection,
                          std::string location, int accumulatedCount, int songProgress, int songScore, int songPlayTime,
                          int songLastNote, int songPlayTimeMIDI, int currencyEarned,
                          const CustomParams& customParams = {});

  /// As `AdsEvents::LogEvent`.
  static void LogEvent(std::string_view eventName, ValueMap parameters, const CustomParams& customParams);
};

/// The typed events for callers that hold their occasion as records. Each forwards to the matching operation of
/// `AdsEvents` or `EngagementEvents`, with the state of the connection now and no extra parameters.
class IEventGateway {
 public:
  virtual ~IEventGateway() = default;

  virtual void SetInstallSource(std::string installSource) = 0;

  void LogFullAdsRequest(const Occasion& ad);
  void LogFullAdsRequestFailed(const Occasion& ad);
  void LogFullAdsRequestSuccess(const Occasion& ad);
  void LogFullAdsShowReady(const AdShowing& ad);
  void LogFullAdsShowNotReady(const AdShowing& ad);
  void LogFullAdsShow(const AdShowing& ad);
  void LogFullAdsShowFailed(const AdShowing& ad);
  void LogFullAdsFinish(const AdShowing& ad);
  void LogFullAdsClick(const AdShowing& ad);
  void LogVideoAdsShowReady(const AdShowing& ad);
  void LogVideoAdsShowNotReady(const AdShowing& ad);
  void LogVideoAdsShow(const AdShowing& ad);
  void LogVideoAdsShowFailed(const AdShowing& ad);
  void LogVideoAdsFinish(const AdShowing& ad);
  void LogVideoAdsClick(const AdShowing& ad);
  void LogBannerRequest() { AdsEvents::LogBannerRequest(); }
  void LogBannerRequestFailed() { AdsEvents::LogBannerRequestFailed(); }
  void LogBannerRequestSuccess() { AdsEvents::LogBannerRequestSuccess(); }
  void LogBannerReady() { AdsEvents::LogBannerReady(); }
  void LogBannerNotReady() { AdsEvents::LogBannerNotReady(); }
  void LogBannerShow() { AdsEvents::LogBannerShow(); }
  void LogBannerClick() { AdsEvents::LogBannerClick(); }

  void LogSongStart(const SongBlock& song, const Occasion& at);
  void LogSongClick(const SongBlock& song, const Occasion& at);
  void LogSongAP(const SongBlock& song, const Occasion& at);
  void LogSongUnlock(const SongBlock& song, const Occasion& at);
  void LogMeStart(const SongBlock& song, const Occasion& at);
  /// Raised with `Log`, after its count is set.
  PreparedEvent PrepareMeStart(const SongBlock& song, const Occasion& at);
  void Log(PreparedEvent& event);
  void LogSongRevive(const SongBlock& song);
  void LogSongReviveImpression(const SongBlock& song);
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
  /// Adds the common parameters.
  virtual PreparedEvent Prepare(std::string eventName, ValueMap parameters) = 0;
  /// Fills in the common parameters again and sends.
  virtual void LogPrepared(PreparedEvent& event) = 0;
};

inline IEventGateway* Gateway() { return core::VelSDK::GetService<IEventGateway>(); }

}  // namespace tessaly::telemetry
