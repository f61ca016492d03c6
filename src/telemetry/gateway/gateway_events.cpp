#include "telemetry/gateway/gateway_events.h"

#include "core/util/game_utils.h"
#include "telemetry/gateway/event_gateway.h"

namespace tessaly::telemetry {
namespace {

using Ads = AdsEvents;
using Engagement = EngagementEvents;

std::string Key(std::string_view name) { return std::string(name); }

ValueMap AdRequest(std::string connection, std::string location, int accumulatedCount) {
  return {{Key(Ads::PARAM_CONNECTION), std::move(connection)},
          {Key(Ads::PARAM_LOCATION), std::move(location)},
          {Key(Ads::PARAM_ACCUMULATED_COUNT), accumulatedCount}};
}

ValueMap AdShow(std::string connection, std::string location, int accumulatedCount, Ads::SongText songLumoId,
                Ads::SongText songName, std::string songUnlockType) {
  ValueMap parameters = AdRequest(std::move(connection), std::move(location), accumulatedCount);
  parameters[Key(Ads::PARAM_SONG_LUMO_ID)] = std::move(songLumoId);
  parameters[Key(Ads::PARAM_SONG_NAME)] = std::move(songName);
  parameters[Key(Ads::PARAM_SONG_UNLOCK_TYPE)] = std::move(songUnlockType);
  return parameters;
}

ValueMap VideoShow(std::string connection, std::string location, int accumulatedCount, Ads::SongText songLumoId,
                   Ads::SongText songName, std::string songUnlockType, std::string reward) {
  ValueMap parameters = AdShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                               std::move(songName), std::move(songUnlockType));
  parameters[Key(Ads::PARAM_REWARD)] = std::move(reward);
  return parameters;
}

ValueMap SongBlockOf(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                     std::string songUnlockType, std::string songPlayType, std::string connection) {
  return {{Key(Engagement::PARAM_SONG_LUMO_ID), std::move(songLumoId)},
          {Key(Engagement::PARAM_SONG_NAME), std::move(songName)},
          {Key(Engagement::PARAM_SONG_MODE), std::move(songMode)},
          {Key(Engagement::PARAM_SONG_ORDER), songOrder},
          {Key(Engagement::PARAM_SONG_UNLOCK_TYPE), std::move(songUnlockType)},
          {Key(Engagement::PARAM_SONG_PLAY_TYPE), std::move(songPlayType)},
          {Key(Engagement::PARAM_CONNECTION), std::move(connection)}};
}

/// The song block, then where and how often.
ValueMap SongAt(ValueMap block, std::string location, int accumulatedCount) {
  block[Key(Engagement::PARAM_LOCATION)] = std::move(location);
  block[Key(Engagement::PARAM_ACCUMULATED_COUNT)] = accumulatedCount;
  return block;
}

ValueMap RunOf(ValueMap at, int songProgress, int songScore, int songPlayTime, int songLastNote, int songPlayTimeMIDI,
               int currencyEarned) {
  at[Key(Engagement::PARAM_SONG_PROGRESS)] = songProgress;
  at[Key(Engagement::PARAM_SONG_SCORE)] = songScore;
  at[Key(Engagement::PARAM_SONG_PLAYTIME)] = songPlayTime;
  at[Key(Engagement::PARAM_SONG_LAST_NOTE)] = songLastNote;
  at[Key(Engagement::PARAM_SONG_PLAYTIME_MIDI)] = songPlayTimeMIDI;
  at[Key(Engagement::PARAM_CURRENCY_EARNED)] = currencyEarned;
  return at;
}

/// The song block of a record, with the state of the connection now.
ValueMap SongBlockOf(const SongBlock& song) {
  return SongBlockOf(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType,
                     song.songPlayType, core::GameUtils::GetConnectionStatus());
}

void Send(std::string_view eventName, ValueMap parameters, const CustomParams& customParams) {
  if (const Ref<EventGateway> gateway = EventGateway::Instance())
    gateway->LogTypedEvent(std::string(eventName), std::move(parameters), customParams);
}

}  // namespace

void AdsEvents::LogEvent(std::string_view eventName, ValueMap parameters, const CustomParams& customParams) {
  Send(eventName, std::move(parameters), customParams);
}

void EngagementEvents::LogEvent(std::string_view eventName, ValueMap parameters, const CustomParams& customParams) {
  Send(eventName, std::move(parameters), customParams);
}

// The ad events: a request names where and how often; a showing adds the song; a rewarded video adds its reward.
#define TESSALY_AD_REQUEST(Operation, Name)                                                                \
  void AdsEvents::Operation(std::string connection, std::string location, int accumulatedCount,            \
                            const CustomParams& customParams) {                                            \
    LogEvent(Name, AdRequest(std::move(connection), std::move(location), accumulatedCount), customParams); \
  }
#define TESSALY_AD_SHOW(Operation, Name)                                                                             \
  void AdsEvents::Operation(std::string connection, std::string location, int accumulatedCount, SongText songLumoId, \
                            SongText songName, std::string songUnlockType, const CustomParams& customParams) {       \
    LogEvent(Name,                                                                                                   \
             AdShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),             \
                    std::move(songName), std::move(songUnlockType)),                                                 \
             customParams);                                                                                          \
  }
#define TESSALY_VIDEO_SHOW(Operation, Name)                                                                          \
  void AdsEvents::Operation(std::string connection, std::string location, int accumulatedCount, SongText songLumoId, \
                            SongText songName, std::string songUnlockType, std::string reward,                       \
                            const CustomParams& customParams) {                                                      \
    LogEvent(Name,                                                                                                   \
             VideoShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),          \
                       std::move(songName), std::move(songUnlockType), std::move(reward)),                           \
             customParams);                                                                                          \
  }
#define TESSALY_BANNER(Operation, Name) \
  void AdsEvents::Operation(const CustomParams& customParams) { LogEvent(Name, {}, customParams); }

TESSALY_AD_REQUEST(LogFullAdsRequest, EVENT_FULLADS_REQUEST)
TESSALY_AD_REQUEST(LogFullAdsRequestFailed, EVENT_FULLADS_REQUEST_FAILED)
TESSALY_AD_REQUEST(LogFullAdsRequestSuccess, EVENT_FULLADS_REQUEST_SUCCESS)
TESSALY_AD_SHOW(LogFullAdsShowReady, EVENT_FULLADS_SHOW_READY)
TESSALY_AD_SHOW(LogFullAdsShowNotReady, EVENT_FULLADS_SHOW_NOTREADY)
TESSALY_AD_SHOW(LogFullAdsShow, EVENT_FULLADS_SHOW)
TESSALY_AD_SHOW(LogFullAdsShowFailed, EVENT_FULLADS_SHOW_FAILED)
TESSALY_AD_SHOW(LogFullAdsFinish, EVENT_FULLADS_FINISH)
TESSALY_AD_SHOW(LogFullAdsClick, EVENT_FULLADS_CLICK)
TESSALY_VIDEO_SHOW(LogVideoAdsShowReady, EVENT_VIDEOADS_SHOW_READY)
TESSALY_VIDEO_SHOW(LogVideoAdsShowNotReady, EVENT_VIDEOADS_SHOW_NOTREADY)
TESSALY_VIDEO_SHOW(LogVideoAdsShow, EVENT_VIDEOADS_SHOW)
TESSALY_VIDEO_SHOW(LogVideoAdsShowFailed, EVENT_VIDEOADS_SHOW_FAILED)
TESSALY_VIDEO_SHOW(LogVideoAdsFinish, EVENT_VIDEOADS_FINISH)
TESSALY_VIDEO_SHOW(LogVideoAdsClick, EVENT_VIDEOADS_CLICK)
TESSALY_BANNER(LogBannerRequest, EVENT_BANNDER_REQUEST)
TESSALY_BANNER(LogBannerRequestFailed, EVENT_BANNDER_REQUEST_FAILED)
TESSALY_BANNER(LogBannerRequestSuccess, EVENT_BANNDER_REQUEST_SUCCESS)
TESSALY_BANNER(LogBannerReady, EVENT_BANNDER_READY)
TESSALY_BANNER(LogBannerNotReady, EVENT_BANNDER_NOT_READY)
TESSALY_BANNER(LogBannerShow, EVENT_BANNDER_SHOW)
TESSALY_BANNER(LogBannerClick, EVENT_BANNER_CLICK)
#undef TESSALY_AD_REQUEST
#undef TESSALY_AD_SHOW
#undef TESSALY_VIDEO_SHOW
#undef TESSALY_BANNER

#define TESSALY_SONG_BLOCK                                                                                       \
  std::string songLumoId, std::string songName, std::string songMode, int songOrder, std::string songUnlockType, \
      std::string songPlayType, std::string connection
#define TESSALY_SONG_BLOCK_OF                                                                                        \
  SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder, std::move(songUnlockType), \
              std::move(songPlayType), std::move(connection))
#define TESSALY_SONG_AT(Operation, Name)                                                                \
  void EngagementEvents::Operation(TESSALY_SONG_BLOCK, std::string location, int accumulatedCount,      \
                                   const CustomParams& customParams) {                                  \
    LogEvent(Name, SongAt(TESSALY_SONG_BLOCK_OF, std::move(location), accumulatedCount), customParams); \
  }
#define TESSALY_SONG_ALONE(Operation, Name)                                                \
  void EngagementEvents::Operation(TESSALY_SONG_BLOCK, const CustomParams& customParams) { \
    LogEvent(Name, TESSALY_SONG_BLOCK_OF, customParams);                                   \
  }
#define TESSALY_SONG_RUN(Operation, Name)                                                                            \
  void EngagementEvents::Operation(TESSALY_SONG_BLOCK, std::string location, int accumulatedCount, int songProgress, \
                                   int songScore, int songPlayTime, int songLastNote, int songPlayTimeMIDI,          \
                                   int currencyEarned, const CustomParams& customParams) {                           \
    LogEvent(Name,                                                                                                   \
             RunOf(SongAt(TESSALY_SONG_BLOCK_OF, std::move(location), accumulatedCount), songProgress, songScore,    \
                   songPlayTime, songLastNote, songPlayTimeMIDI, currencyEarned),                                    \
             customParams);                                                                                          \
  }

TESSALY_SONG_AT(LogSongStart, EVENT_SONG_START)
TESSALY_SONG_AT(LogSongClick, EVENT_SONG_CLICK)
TESSALY_SONG_AT(LogSongAP, EVENT_SONG_AP)
TESSALY_SONG_AT(LogSongUnlock, EVENT_SONG_UNLOCK)
TESSALY_SONG_AT(LogMeStart, EVENT_ME_START)
TESSALY_SONG_ALONE(LogSongRevive, EVENT_SONG_REVIVE)
TESSALY_SONG_ALONE(LogSongReviveImpression, EVENT_SONG_REVIVE_IMPRESSION)
TESSALY_SONG_RUN(LogSongResult, EVENT_SONG_RESULT)
TESSALY_SONG_RUN(LogMeResult, EVENT_ME_RESULT)

void EngagementEvents::LogSongImpression(TESSALY_SONG_BLOCK, std::string location, int accumulatedCount,
                                         const CustomParams& customParams) {
  ValueMap parameters = SongAt(TESSALY_SONG_BLOCK_OF, std::move(location), accumulatedCount);
  // The back end has these two as text in this event alone.
  parameters[Key(PARAM_SONG_ORDER)] = std::to_string(songOrder);
  parameters[Key(PARAM_ACCUMULATED_COUNT)] = std::to_string(accumulatedCount);
  LogEvent(EVENT_SONG_IMPRESSION, std::move(parameters), customParams);
}

void EngagementEvents::LogSongEnd(TESSALY_SONG_BLOCK, std::string location, int accumulatedCount, int songPlayTime,
                                  const CustomParams& customParams) {
  ValueMap parameters = SongAt(TESSALY_SONG_BLOCK_OF, std::move(location), accumulatedCount);
  parameters[Key(PARAM_SONG_PLAYTIME)] = songPlayTime;
  LogEvent(EVENT_SONG_END, std::move(parameters), customParams);
}

void EngagementEvents::LogSongFailed(TESSALY_SONG_BLOCK, std::string location, int accumulatedCount, int songProgress,
                                     int songScore, int songPlayTime, int songLastNote, int songPlayTimeMIDI,
                                     int currencyEarned, std::string ostacleType, std::string ableToRevive,
                                     const CustomParams& customParams) {
  ValueMap parameters = RunOf(SongAt(TESSALY_SONG_BLOCK_OF, std::move(location), accumulatedCount), songProgress,
                              songScore, songPlayTime, songLastNote, songPlayTimeMIDI, currencyEarned);
  parameters[Key(PARAM_OBSTACLE_TYPE)] = std::move(ostacleType);
  parameters[Key(PARAM_ABLE_TO_REVIVE)] = std::move(ableToRevive);
  LogEvent(EVENT_SONG_FAIL, std::move(parameters), customParams);
}
#undef TESSALY_SONG_AT
#undef TESSALY_SONG_ALONE
#undef TESSALY_SONG_RUN

void PreparedEvent::Set(std::string_view parameter, int value) {
  const auto entry = parameters.find(parameter);
  if (entry == parameters.end()) throw Error("The event {} was made without {}", name, parameter);
  entry->second = value;
}

// The record forms. Each reads the state of the connection at the call.
namespace {

std::string Connection() { return core::GameUtils::GetConnectionStatus(); }

}  // namespace

#define TESSALY_RECORD_REQUEST(Operation)                                 \
  void IEventGateway::Operation(const Occasion& ad) {                     \
    AdsEvents::Operation(Connection(), ad.location, ad.accumulatedCount); \
  }
#define TESSALY_RECORD_SHOW(Operation)                                                                                 \
  void IEventGateway::Operation(const AdShowing& ad) {                                                                 \
    AdsEvents::Operation(Connection(), ad.occasion.location, ad.occasion.accumulatedCount, ad.songLumoId, ad.songName, \
                         ad.songUnlockType);                                                                           \
  }
#define TESSALY_RECORD_VIDEO(Operation)                                                                                \
  void IEventGateway::Operation(const AdShowing& ad) {                                                                 \
    AdsEvents::Operation(Connection(), ad.occasion.location, ad.occasion.accumulatedCount, ad.songLumoId, ad.songName, \
                         ad.songUnlockType, ad.reward.value_or(""));                                                   \
  }
#define TESSALY_RECORD_SONG(Operation)                                                                              \
  void IEventGateway::Operation(const SongBlock& song, const Occasion& at) {                                        \
    EngagementEvents::Operation(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType, \
                                song.songPlayType, Connection(), at.location, at.accumulatedCount);                 \
  }
#define TESSALY_RECORD_SONG_ALONE(Operation)                                                                        \
  void IEventGateway::Operation(const SongBlock& song) {                                                            \
    EngagementEvents::Operation(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType, \
                                song.songPlayType, Connection());                                                   \
  }
#define TESSALY_RECORD_RUN(Operation)                                                                                \
  void IEventGateway::Operation(const SongBlock& song, const Occasion& at, const RunOutcome& run) {                  \
    EngagementEvents::Operation(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType,  \
                                song.songPlayType, Connection(), at.location, at.accumulatedCount, run.songProgress, \
                                run.songScore, run.songPlayTime, run.songLastNote, run.songPlayTimeMIDI,             \
                                run.currencyEarned);                                                                 \
  }

TESSALY_RECORD_REQUEST(LogFullAdsRequest)
TESSALY_RECORD_REQUEST(LogFullAdsRequestFailed)
TESSALY_RECORD_REQUEST(LogFullAdsRequestSuccess)
TESSALY_RECORD_SHOW(LogFullAdsShowReady)
TESSALY_RECORD_SHOW(LogFullAdsShowNotReady)
TESSALY_RECORD_SHOW(LogFullAdsShow)
TESSALY_RECORD_SHOW(LogFullAdsShowFailed)
TESSALY_RECORD_SHOW(LogFullAdsFinish)
TESSALY_RECORD_SHOW(LogFullAdsClick)
TESSALY_RECORD_VIDEO(LogVideoAdsShowReady)
TESSALY_RECORD_VIDEO(LogVideoAdsShowNotReady)
TESSALY_RECORD_VIDEO(LogVideoAdsShow)
TESSALY_RECORD_VIDEO(LogVideoAdsShowFailed)
TESSALY_RECORD_VIDEO(LogVideoAdsFinish)
TESSALY_RECORD_VIDEO(LogVideoAdsClick)
TESSALY_RECORD_SONG(LogSongStart)
TESSALY_RECORD_SONG(LogSongClick)
TESSALY_RECORD_SONG(LogSongAP)
TESSALY_RECORD_SONG(LogSongUnlock)
TESSALY_RECORD_SONG(LogMeStart)
TESSALY_RECORD_SONG(LogSongImpression)
TESSALY_RECORD_SONG_ALONE(LogSongRevive)
TESSALY_RECORD_SONG_ALONE(LogSongReviveImpression)
TESSALY_RECORD_RUN(LogSongResult)
TESSALY_RECORD_RUN(LogMeResult)
#undef TESSALY_RECORD_REQUEST
#undef TESSALY_RECORD_SHOW
#undef TESSALY_RECORD_VIDEO
#undef TESSALY_RECORD_SONG
#undef TESSALY_RECORD_SONG_ALONE
#undef TESSALY_RECORD_RUN

void IEventGateway::LogSongEnd(const SongBlock& song, const Occasion& at, int songPlayTime) {
  EngagementEvents::LogSongEnd(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType,
                               song.songPlayType, Connection(), at.location, at.accumulatedCount, songPlayTime);
}

void IEventGateway::LogSongFailed(const SongBlock& song, const Occasion& at, const RunOutcome& run,
                                  std::string_view obstacleType, bool ableToRevive) {
  EngagementEvents::LogSongFailed(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType,
                                  song.songPlayType, Connection(), at.location, at.accumulatedCount, run.songProgress,
                                  run.songScore, run.songPlayTime, run.songLastNote, run.songPlayTimeMIDI,
                                  run.currencyEarned, std::string(obstacleType), ableToRevive ? "yes" : "no");
}

PreparedEvent IEventGateway::PrepareMeStart(const SongBlock& song, const Occasion& at) {
  return Prepare(std::string(EngagementEvents::EVENT_ME_START),
                 SongAt(SongBlockOf(song), at.location, at.accumulatedCount));
}

void IEventGateway::Log(PreparedEvent& event) {
  if (!event.IsReady()) return;
  if (const auto entry = event.parameters.find(EngagementEvents::PARAM_CONNECTION); entry != event.parameters.end()) {
    std::string status = Connection();
    if (std::string* held = entry->second.Peek<std::string>()) {
      *held = std::move(status);
    } else {
      entry->second = std::move(status);
    }
  }
  LogPrepared(event);
}

}  // namespace tessaly::telemetry
