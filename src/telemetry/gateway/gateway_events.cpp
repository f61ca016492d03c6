/*
 * Builds the parameter maps of the ad and song events and passes them, with their event names, to
 * the gateway's LogTypedEvent. The maps grow in layers: an ad request, then its song, then a
 * reward; or a song block, then its occasion, then the run's outcome. The static operations take
 * separate values; the record forms unpack a record, read the connection state and call those same
 * operations. A prepared event goes its own way: PrepareMeStart builds its map, Set changes
 * numbers in it, and Log renews the connection before handing it to LogPrepared.
 */
#include "telemetry/gateway/gateway_events.h"

#include "core/util/game_utils.h"
#include "telemetry/gateway/event_gateway.h"

namespace tessaly::telemetry {
namespace {

using Ads = AdsEvents;
using Engagement = EngagementEvents;

// Copies a name into the std::string that a map entry needs, since a string view does not turn
// into one by itself. The find calls further down pass the view directly and skip this copy.
std::string Key(std::string_view name) { return std::string(name); }

// The base layer of the ad maps. AdShow starts from it and VideoShow from AdShow, so a parameter
// added here reaches the full ads and the video ads events alike, but not the banner events, which
// start from an empty map.
ValueMap AdRequest(std::string connection, std::string location, int accumulatedCount) {
  return {{Key(Ads::PARAM_CONNECTION), std::move(connection)},
          {Key(Ads::PARAM_LOCATION), std::move(location)},
          {Key(Ads::PARAM_ACCUMULATED_COUNT), accumulatedCount}};
}

// The song's id and name go in as the SongText they arrive as, with no conversion here. They stand
// side by side with the same type, so swapping them in a call still compiles and would label both
// wrongly.
ValueMap AdShow(std::string connection, std::string location, int accumulatedCount, Ads::SongText songLumoId,
                Ads::SongText songName, std::string songUnlockType) {
  ValueMap parameters = AdRequest(std::move(connection), std::move(location), accumulatedCount);
  parameters[Key(Ads::PARAM_SONG_LUMO_ID)] = std::move(songLumoId);
  parameters[Key(Ads::PARAM_SONG_NAME)] = std::move(songName);
  parameters[Key(Ads::PARAM_SONG_UNLOCK_TYPE)] = std::move(songUnlockType);
  return parameters;
}

// The reward is the one thing added to AdShow's map. It is set whatever its value, so a showing
// without a reward still carries the parameter, with empty text.
ValueMap VideoShow(std::string connection, std::string location, int accumulatedCount, Ads::SongText songLumoId,
                   Ads::SongText songName, std::string songUnlockType, std::string reward) {
  ValueMap parameters = AdShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                               std::move(songName), std::move(songUnlockType));
  parameters[Key(Ads::PARAM_REWARD)] = std::move(reward);
  return parameters;
}

// This overload takes the connection from its caller, while the one for a SongBlock reads it
// itself. songOrder goes in as an int; LogSongImpression later replaces it with text.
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
  // The block is taken by value and returned, so the layers can be nested in one expression.
  // Writing by key means that a location or count already present is replaced, not doubled.
  block[Key(Engagement::PARAM_LOCATION)] = std::move(location);
  block[Key(Engagement::PARAM_ACCUMULATED_COUNT)] = accumulatedCount;
  return block;
}

// The outcome layer, put over a map from SongAt. The six numbers are ints in a row, so two of them
// swapped in a call still compile; keep the order progress, score, play time, last note, MIDI play
// time, currency. They are stored as given, with no range check.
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
  // The record is const, so its texts are copied and it can be used again for a later event. The
  // connection is not part of the record and is read at this moment.
  return SongBlockOf(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType,
                     song.songPlayType, core::GameUtils::GetConnectionStatus());
}

// Without a gateway instance the event is dropped here, with no error and no queue to send it from
// later. The map has been built by then, so callers before the gateway's creation pay for it and
// lose the event.
void Send(std::string_view eventName, ValueMap parameters, const CustomParams& customParams) {
  if (const Ref<EventGateway> gateway = EventGateway::Instance())
    gateway->LogTypedEvent(std::string(eventName), std::move(parameters), customParams);
}

}  // namespace

// The ad operations below end here, banners included. The event's own parameters and customParams
// stay apart up to LogTypedEvent, which adds customParams after the common ones.
void AdsEvents::LogEvent(std::string_view eventName, ValueMap parameters, const CustomParams& customParams) {
  Send(eventName, std::move(parameters), customParams);
}

// The song operations below end here in the same way. A prepared event does not pass through: it
// is sent by IEventGateway::Log and LogPrepared, so a change made here would not reach it.
void EngagementEvents::LogEvent(std::string_view eventName, ValueMap parameters, const CustomParams& customParams) {
  Send(eventName, std::move(parameters), customParams);
}

// The ad events: a request names where and how often; a showing adds the song; a rewarded video adds its reward.

void AdsEvents::LogFullAdsRequest(std::string connection, std::string location, int accumulatedCount,
                                  const CustomParams& customParams) {
  // The pattern of the operations below: the texts arrive by value and are moved on into the map
  // builder, which saves a second copy. After that expression the parameters are spent and must
  // not be read again.
  LogEvent(EVENT_FULLADS_REQUEST, AdRequest(std::move(connection), std::move(location), accumulatedCount),
           customParams);
}

void AdsEvents::LogFullAdsRequestFailed(std::string connection, std::string location, int accumulatedCount,
                                        const CustomParams& customParams) {
  // A failed request has the same map as the request itself, so the event name alone tells them
  // apart. A reason for the failure can travel in customParams.
  LogEvent(EVENT_FULLADS_REQUEST_FAILED, AdRequest(std::move(connection), std::move(location), accumulatedCount),
           customParams);
}

void AdsEvents::LogFullAdsRequestSuccess(std::string connection, std::string location, int accumulatedCount,
                                         const CustomParams& customParams) {
  // accumulatedCount is the caller's number, sent unchanged: nothing here counts requests, so a
  // caller that passes 3 twice reports 3 twice.
  LogEvent(EVENT_FULLADS_REQUEST_SUCCESS, AdRequest(std::move(connection), std::move(location), accumulatedCount),
           customParams);
}

void AdsEvents::LogFullAdsShowReady(std::string connection, std::string location, int accumulatedCount,
                                    SongText songLumoId, SongText songName, std::string songUnlockType,
                                    const CustomParams& customParams) {
  // From the showing on, the full ads events carry the song as well, so these calls use AdShow
  // where the requests above use AdRequest.
  LogEvent(EVENT_FULLADS_SHOW_READY,
           AdShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                  std::move(songName), std::move(songUnlockType)),
           customParams);
}

void AdsEvents::LogFullAdsShowNotReady(std::string connection, std::string location, int accumulatedCount,
                                       SongText songLumoId, SongText songName, std::string songUnlockType,
                                       const CustomParams& customParams) {
  // Ready and not ready are two event names over one and the same map; the caller decides which of
  // them applies, and nothing here looks at the ad's state.
  LogEvent(EVENT_FULLADS_SHOW_NOTREADY,
           AdShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                  std::move(songName), std::move(songUnlockType)),
           customParams);
}

void AdsEvents::LogFullAdsShow(std::string connection, std::string location, int accumulatedCount, SongText songLumoId,
                               SongText songName, std::string songUnlockType, const CustomParams& customParams) {
  // Reports a showing and does not start one. The same holds for the other operations here: they
  // build a map and pass it on, without touching the ad.
  LogEvent(EVENT_FULLADS_SHOW,
           AdShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                  std::move(songName), std::move(songUnlockType)),
           customParams);
}

void AdsEvents::LogFullAdsShowFailed(std::string connection, std::string location, int accumulatedCount,
                                     SongText songLumoId, SongText songName, std::string songUnlockType,
                                     const CustomParams& customParams) {
  // As with a failed request, the map has no place for the cause; it has to come in customParams
  // if it is wanted.
  LogEvent(EVENT_FULLADS_SHOW_FAILED,
           AdShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                  std::move(songName), std::move(songUnlockType)),
           customParams);
}

void AdsEvents::LogFullAdsFinish(std::string connection, std::string location, int accumulatedCount,
                                 SongText songLumoId, SongText songName, std::string songUnlockType,
                                 const CustomParams& customParams) {
  // Nothing ties this event to an earlier LogFullAdsShow. The caller has to pass the same
  // location, count and song again if the two are to match.
  LogEvent(EVENT_FULLADS_FINISH,
           AdShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                  std::move(songName), std::move(songUnlockType)),
           customParams);
}

void AdsEvents::LogFullAdsClick(std::string connection, std::string location, int accumulatedCount, SongText songLumoId,
                                SongText songName, std::string songUnlockType, const CustomParams& customParams) {
  LogEvent(EVENT_FULLADS_CLICK,
           AdShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                  std::move(songName), std::move(songUnlockType)),
           customParams);
}

void AdsEvents::LogVideoAdsShowReady(std::string connection, std::string location, int accumulatedCount,
                                     SongText songLumoId, SongText songName, std::string songUnlockType,
                                     std::string reward, const CustomParams& customParams) {
  // songUnlockType and reward are neighbouring std::string parameters, so a call with the two
  // swapped compiles and files each under the other's name.
  LogEvent(EVENT_VIDEOADS_SHOW_READY,
           VideoShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                     std::move(songName), std::move(songUnlockType), std::move(reward)),
           customParams);
}

void AdsEvents::LogVideoAdsShowNotReady(std::string connection, std::string location, int accumulatedCount,
                                        SongText songLumoId, SongText songName, std::string songUnlockType,
                                        std::string reward, const CustomParams& customParams) {
  LogEvent(EVENT_VIDEOADS_SHOW_NOTREADY,
           VideoShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                     std::move(songName), std::move(songUnlockType), std::move(reward)),
           customParams);
}

void AdsEvents::LogVideoAdsShow(std::string connection, std::string location, int accumulatedCount, SongText songLumoId,
                                SongText songName, std::string songUnlockType, std::string reward,
                                const CustomParams& customParams) {
  // The nested moves hand each text down through VideoShow, AdShow and AdRequest to the map
  // without copying it on the way.
  LogEvent(EVENT_VIDEOADS_SHOW,
           VideoShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                     std::move(songName), std::move(songUnlockType), std::move(reward)),
           customParams);
}

void AdsEvents::LogVideoAdsShowFailed(std::string connection, std::string location, int accumulatedCount,
                                      SongText songLumoId, SongText songName, std::string songUnlockType,
                                      std::string reward, const CustomParams& customParams) {
  LogEvent(EVENT_VIDEOADS_SHOW_FAILED,
           VideoShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                     std::move(songName), std::move(songUnlockType), std::move(reward)),
           customParams);
}

void AdsEvents::LogVideoAdsFinish(std::string connection, std::string location, int accumulatedCount,
                                  SongText songLumoId, SongText songName, std::string songUnlockType,
                                  std::string reward, const CustomParams& customParams) {
  // The reward is named in the event and no more: nothing in this operation grants it, so the
  // caller has to do that apart from the logging.
  LogEvent(EVENT_VIDEOADS_FINISH,
           VideoShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                     std::move(songName), std::move(songUnlockType), std::move(reward)),
           customParams);
}

void AdsEvents::LogVideoAdsClick(std::string connection, std::string location, int accumulatedCount,
                                 SongText songLumoId, SongText songName, std::string songUnlockType, std::string reward,
                                 const CustomParams& customParams) {
  LogEvent(EVENT_VIDEOADS_CLICK,
           VideoShow(std::move(connection), std::move(location), accumulatedCount, std::move(songLumoId),
                     std::move(songName), std::move(songUnlockType), std::move(reward)),
           customParams);
}

// The banner events carry no parameters of their own.
void AdsEvents::LogBannerRequest(const CustomParams& customParams) {
  // With an empty map, the event leaves with the common parameters and customParams alone. A
  // banner's location or count, if wanted, therefore has to be put into customParams by the
  // caller.
  LogEvent(EVENT_BANNDER_REQUEST, {}, customParams);
}

void AdsEvents::LogBannerRequestFailed(const CustomParams& customParams) {
  LogEvent(EVENT_BANNDER_REQUEST_FAILED, {}, customParams);
}

void AdsEvents::LogBannerRequestSuccess(const CustomParams& customParams) {
  LogEvent(EVENT_BANNDER_REQUEST_SUCCESS, {}, customParams);
}

void AdsEvents::LogBannerReady(const CustomParams& customParams) { LogEvent(EVENT_BANNDER_READY, {}, customParams); }

void AdsEvents::LogBannerNotReady(const CustomParams& customParams) {
  LogEvent(EVENT_BANNDER_NOT_READY, {}, customParams);
}

void AdsEvents::LogBannerShow(const CustomParams& customParams) { LogEvent(EVENT_BANNDER_SHOW, {}, customParams); }

void AdsEvents::LogBannerClick(const CustomParams& customParams) { LogEvent(EVENT_BANNER_CLICK, {}, customParams); }

// The song events. Each begins with the song block; most then say where and how often, and those that close a run add
// its outcome.

void EngagementEvents::LogSongStart(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                    std::string songUnlockType, std::string songPlayType, std::string connection,
                                    std::string location, int accumulatedCount, const CustomParams& customParams) {
  // The song's texts move into the inner SongBlockOf and the location into SongAt. No text is
  // moved twice, so the order in which the compiler evaluates the arguments makes no difference.
  LogEvent(EVENT_SONG_START,
           SongAt(SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                              std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
                  std::move(location), accumulatedCount),
           customParams);
}

void EngagementEvents::LogSongClick(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                    std::string songUnlockType, std::string songPlayType, std::string connection,
                                    std::string location, int accumulatedCount, const CustomParams& customParams) {
  // Same map as LogSongStart under another name. A parameter meant for one song event alone
  // belongs after SongAt, as in LogSongImpression and LogSongEnd, because a change in the shared
  // builders would show up in the others too.
  LogEvent(EVENT_SONG_CLICK,
           SongAt(SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                              std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
                  std::move(location), accumulatedCount),
           customParams);
}

void EngagementEvents::LogSongAP(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                 std::string songUnlockType, std::string songPlayType, std::string connection,
                                 std::string location, int accumulatedCount, const CustomParams& customParams) {
  LogEvent(EVENT_SONG_AP,
           SongAt(SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                              std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
                  std::move(location), accumulatedCount),
           customParams);
}

void EngagementEvents::LogSongUnlock(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                     std::string songUnlockType, std::string songPlayType, std::string connection,
                                     std::string location, int accumulatedCount, const CustomParams& customParams) {
  // songUnlockType and songPlayType are passed on as free texts; nothing here checks them against
  // a list, so callers must keep to one spelling for one meaning.
  LogEvent(EVENT_SONG_UNLOCK,
           SongAt(SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                              std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
                  std::move(location), accumulatedCount),
           customParams);
}

void EngagementEvents::LogMeStart(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                  std::string songUnlockType, std::string songPlayType, std::string connection,
                                  std::string location, int accumulatedCount, const CustomParams& customParams) {
  // PrepareMeStart makes this same event from the same builders but without passing through here.
  // A parameter added in this operation alone would be absent from the prepared form, so the two
  // must be changed together.
  LogEvent(EVENT_ME_START,
           SongAt(SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                              std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
                  std::move(location), accumulatedCount),
           customParams);
}

void EngagementEvents::LogSongImpression(std::string songLumoId, std::string songName, std::string songMode,
                                         int songOrder, std::string songUnlockType, std::string songPlayType,
                                         std::string connection, std::string location, int accumulatedCount,
                                         const CustomParams& customParams) {
  // Builds the usual map with int entries first, and keeps it in a local so that two of them can
  // be replaced before sending. The ints were passed by value and are still good to read
  // afterwards, unlike the moved texts.
  ValueMap parameters = SongAt(SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                                           std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
                               std::move(location), accumulatedCount);
  // The back end has these two as text in this event alone.
  parameters[Key(PARAM_SONG_ORDER)] = std::to_string(songOrder);
  // Writing to the same key replaces the int that SongAt stored, so a count of 3 leaves as the
  // text "3". The replacement has to follow SongAt, which would otherwise put the number back.
  parameters[Key(PARAM_ACCUMULATED_COUNT)] = std::to_string(accumulatedCount);
  LogEvent(EVENT_SONG_IMPRESSION, std::move(parameters), customParams);
}

void EngagementEvents::LogSongRevive(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                     std::string songUnlockType, std::string songPlayType, std::string connection,
                                     const CustomParams& customParams) {
  // A revive stops at the song block: SongAt is not applied, so the event has neither location nor
  // count, and the record form accordingly takes no Occasion.
  LogEvent(EVENT_SONG_REVIVE,
           SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                       std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
           customParams);
}

void EngagementEvents::LogSongReviveImpression(std::string songLumoId, std::string songName, std::string songMode,
                                               int songOrder, std::string songUnlockType, std::string songPlayType,
                                               std::string connection, const CustomParams& customParams) {
  // Unlike LogSongImpression, this impression keeps songOrder as an int, because it sends the song
  // block untouched.
  LogEvent(EVENT_SONG_REVIVE_IMPRESSION,
           SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                       std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
           customParams);
}

void EngagementEvents::LogSongEnd(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                  std::string songUnlockType, std::string songPlayType, std::string connection,
                                  std::string location, int accumulatedCount, int songPlayTime,
                                  const CustomParams& customParams) {
  ValueMap parameters = SongAt(SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                                           std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
                               std::move(location), accumulatedCount);
  // The play time is the one number of a run's outcome sent here, which is why RunOf is not used.
  // It goes under the key that RunOf also uses, so it has one name in the end, result and failed
  // events.
  parameters[Key(PARAM_SONG_PLAYTIME)] = songPlayTime;
  LogEvent(EVENT_SONG_END, std::move(parameters), customParams);
}

void EngagementEvents::LogSongResult(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                     std::string songUnlockType, std::string songPlayType, std::string connection,
                                     std::string location, int accumulatedCount, int songProgress, int songScore,
                                     int songPlayTime, int songLastNote, int songPlayTimeMIDI, int currencyEarned,
                                     const CustomParams& customParams) {
  // Read from the inside out: song block, then location and count, then outcome. With
  // accumulatedCount 2 and songScore 150, the finished map holds 2 and 150 as separate ints beside
  // the song's texts; nothing is worked out from them.
  LogEvent(EVENT_SONG_RESULT,
           RunOf(SongAt(SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                                    std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
                        std::move(location), accumulatedCount),
                 songProgress, songScore, songPlayTime, songLastNote, songPlayTimeMIDI, currencyEarned),
           customParams);
}

void EngagementEvents::LogMeResult(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                   std::string songUnlockType, std::string songPlayType, std::string connection,
                                   std::string location, int accumulatedCount, int songProgress, int songScore,
                                   int songPlayTime, int songLastNote, int songPlayTimeMIDI, int currencyEarned,
                                   const CustomParams& customParams) {
  // The same three layers as LogSongResult, so the event name is what separates the two. A
  // parameter added to RunOf reaches both of them and LogSongFailed.
  LogEvent(EVENT_ME_RESULT,
           RunOf(SongAt(SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                                    std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
                        std::move(location), accumulatedCount),
                 songProgress, songScore, songPlayTime, songLastNote, songPlayTimeMIDI, currencyEarned),
           customParams);
}

void EngagementEvents::LogSongFailed(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                                     std::string songUnlockType, std::string songPlayType, std::string connection,
                                     std::string location, int accumulatedCount, int songProgress, int songScore,
                                     int songPlayTime, int songLastNote, int songPlayTimeMIDI, int currencyEarned,
                                     std::string ostacleType, std::string ableToRevive,
                                     const CustomParams& customParams) {
  // A failed run has the full outcome of a finished one. The map is held in a local because two
  // more texts, which the other run events lack, still have to go in.
  ValueMap parameters =
      RunOf(SongAt(SongBlockOf(std::move(songLumoId), std::move(songName), std::move(songMode), songOrder,
                               std::move(songUnlockType), std::move(songPlayType), std::move(connection)),
                   std::move(location), accumulatedCount),
            songProgress, songScore, songPlayTime, songLastNote, songPlayTimeMIDI, currencyEarned);
  parameters[Key(PARAM_OBSTACLE_TYPE)] = std::move(ostacleType);
  // Stored as text, not as a bool. The record form passes "yes" or "no"; a direct caller has to
  // use the same two words, since nothing here checks them.
  parameters[Key(PARAM_ABLE_TO_REVIVE)] = std::move(ableToRevive);
  LogEvent(EVENT_SONG_FAIL, std::move(parameters), customParams);
}

// Changes a number of an event made earlier and does not add parameters. After PrepareMeStart,
// setting PARAM_ACCUMULATED_COUNT to 5 replaces the count that SongAt stored, while a name the map
// lacks throws.
void PreparedEvent::Set(std::string_view parameter, int value) {
  const auto entry = parameters.find(parameter);
  // The check comes before the write, so a failed call leaves the event as it was. Adding the
  // parameter silently would hide a misspelt name, and the event would go out with the old number.
  if (entry == parameters.end()) throw Error("The event {} was made without {}", name, parameter);
  // The entry takes an int whatever it held before, so setting a parameter that was text turns it
  // into a number.
  entry->second = value;
}

// The record forms. Each reads the state of the connection at the call and passes no extra parameters. The helpers
// below unpack one kind of record and hand it to the operation they are given.
namespace {

// Asked afresh at each call and not kept, so two events raised one after the other can carry
// different states.
std::string Connection() { return core::GameUtils::GetConnectionStatus(); }

using AdRequestLog = void (*)(std::string connection, std::string location, int accumulatedCount,
                              const CustomParams& customParams);
using AdShowLog = void (*)(std::string connection, std::string location, int accumulatedCount,
                           AdsEvents::SongText songLumoId, AdsEvents::SongText songName, std::string songUnlockType,
                           const CustomParams& customParams);
using VideoShowLog = void (*)(std::string connection, std::string location, int accumulatedCount,
                              AdsEvents::SongText songLumoId, AdsEvents::SongText songName, std::string songUnlockType,
                              std::string reward, const CustomParams& customParams);
using SongAtLog = void (*)(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                           std::string songUnlockType, std::string songPlayType, std::string connection,
                           std::string location, int accumulatedCount, const CustomParams& customParams);
using SongAloneLog = void (*)(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                              std::string songUnlockType, std::string songPlayType, std::string connection,
                              const CustomParams& customParams);
using SongRunLog = void (*)(std::string songLumoId, std::string songName, std::string songMode, int songOrder,
                            std::string songUnlockType, std::string songPlayType, std::string connection,
                            std::string location, int accumulatedCount, int songProgress, int songScore,
                            int songPlayTime, int songLastNote, int songPlayTimeMIDI, int currencyEarned,
                            const CustomParams& customParams);

// The empty customParams must be written out, since a call through a function pointer cannot use a
// default argument. The pointer type spells out the whole signature, so an operation whose
// parameters change stops compiling here and does not receive wrong values.
void ForwardRequest(AdRequestLog log, const Occasion& ad) { log(Connection(), ad.location, ad.accumulatedCount, {}); }

// The record's reward is not passed on, as the full ads operations have no parameter for it; one
// that is set there has no effect on these events.
void ForwardShow(AdShowLog log, const AdShowing& ad) {
  log(Connection(), ad.occasion.location, ad.occasion.accumulatedCount, ad.songLumoId, ad.songName, ad.songUnlockType,
      {});
}

void ForwardVideo(VideoShowLog log, const AdShowing& ad) {
  // A record without a reward gives empty text, so the parameter is present in the event either
  // way: no reward becomes "", and "coins" stays "coins".
  log(Connection(), ad.occasion.location, ad.occasion.accumulatedCount, ad.songLumoId, ad.songName, ad.songUnlockType,
      ad.reward.value_or(""), {});
}

// The connection goes between the song block and the occasion, as the operations expect it. It is
// a std::string like its neighbours, so a wrong position would still compile.
void ForwardSong(SongAtLog log, const SongBlock& song, const Occasion& at) {
  log(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType, song.songPlayType,
      Connection(), at.location, at.accumulatedCount, {});
}

// For the operations that take no location or count, which are the two revive events.
void ForwardSongAlone(SongAloneLog log, const SongBlock& song) {
  log(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType, song.songPlayType,
      Connection(), {});
}

// Turns the record's named fields back into six ints in a row, so this one call fixes their order
// for both result events. LogSongEnd and LogSongFailed have other signatures and are called
// directly further down.
void ForwardRun(SongRunLog log, const SongBlock& song, const Occasion& at, const RunOutcome& run) {
  log(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType, song.songPlayType,
      Connection(), at.location, at.accumulatedCount, run.songProgress, run.songScore, run.songPlayTime,
      run.songLastNote, run.songPlayTimeMIDI, run.currencyEarned, {});
}

}  // namespace

// The record forms up to LogSongFailed go through the static operations, which send to
// EventGateway::Instance and not to the object they are called on. Without an instance the event
// is dropped, even if this object exists.
void IEventGateway::LogFullAdsRequest(const Occasion& ad) { ForwardRequest(AdsEvents::LogFullAdsRequest, ad); }
void IEventGateway::LogFullAdsRequestFailed(const Occasion& ad) {
  ForwardRequest(AdsEvents::LogFullAdsRequestFailed, ad);
}
void IEventGateway::LogFullAdsRequestSuccess(const Occasion& ad) {
  ForwardRequest(AdsEvents::LogFullAdsRequestSuccess, ad);
}

// The showing forms take one AdShowing, which holds an Occasion together with the song, so the
// full ads and the video ads can share a record.
void IEventGateway::LogFullAdsShowReady(const AdShowing& ad) { ForwardShow(AdsEvents::LogFullAdsShowReady, ad); }
void IEventGateway::LogFullAdsShowNotReady(const AdShowing& ad) { ForwardShow(AdsEvents::LogFullAdsShowNotReady, ad); }
void IEventGateway::LogFullAdsShow(const AdShowing& ad) { ForwardShow(AdsEvents::LogFullAdsShow, ad); }
void IEventGateway::LogFullAdsShowFailed(const AdShowing& ad) { ForwardShow(AdsEvents::LogFullAdsShowFailed, ad); }
void IEventGateway::LogFullAdsFinish(const AdShowing& ad) { ForwardShow(AdsEvents::LogFullAdsFinish, ad); }
void IEventGateway::LogFullAdsClick(const AdShowing& ad) { ForwardShow(AdsEvents::LogFullAdsClick, ad); }

// The video forms differ from the full ads forms in the helper: ForwardVideo also sends the
// reward. Using ForwardShow here would not compile, because the signatures do not match.
void IEventGateway::LogVideoAdsShowReady(const AdShowing& ad) { ForwardVideo(AdsEvents::LogVideoAdsShowReady, ad); }
void IEventGateway::LogVideoAdsShowNotReady(const AdShowing& ad) {
  ForwardVideo(AdsEvents::LogVideoAdsShowNotReady, ad);
}
void IEventGateway::LogVideoAdsShow(const AdShowing& ad) { ForwardVideo(AdsEvents::LogVideoAdsShow, ad); }
void IEventGateway::LogVideoAdsShowFailed(const AdShowing& ad) { ForwardVideo(AdsEvents::LogVideoAdsShowFailed, ad); }
void IEventGateway::LogVideoAdsFinish(const AdShowing& ad) { ForwardVideo(AdsEvents::LogVideoAdsFinish, ad); }
void IEventGateway::LogVideoAdsClick(const AdShowing& ad) { ForwardVideo(AdsEvents::LogVideoAdsClick, ad); }

void IEventGateway::LogSongStart(const SongBlock& song, const Occasion& at) {
  ForwardSong(EngagementEvents::LogSongStart, song, at);
}
void IEventGateway::LogSongClick(const SongBlock& song, const Occasion& at) {
  ForwardSong(EngagementEvents::LogSongClick, song, at);
}
void IEventGateway::LogSongAP(const SongBlock& song, const Occasion& at) {
  ForwardSong(EngagementEvents::LogSongAP, song, at);
}
void IEventGateway::LogSongUnlock(const SongBlock& song, const Occasion& at) {
  ForwardSong(EngagementEvents::LogSongUnlock, song, at);
}
// Sends at once and builds a new map on each call. PrepareMeStart and Log are the pair for
// building the map ahead of time.
void IEventGateway::LogMeStart(const SongBlock& song, const Occasion& at) {
  ForwardSong(EngagementEvents::LogMeStart, song, at);
}
// The order and count are passed as ints here too; LogSongImpression itself turns them into text,
// so both ways of raising the event give the same kinds of value.
void IEventGateway::LogSongImpression(const SongBlock& song, const Occasion& at) {
  ForwardSong(EngagementEvents::LogSongImpression, song, at);
}

void IEventGateway::LogSongRevive(const SongBlock& song) { ForwardSongAlone(EngagementEvents::LogSongRevive, song); }
void IEventGateway::LogSongReviveImpression(const SongBlock& song) {
  ForwardSongAlone(EngagementEvents::LogSongReviveImpression, song);
}

// Takes the three records that match the three layers of the map, so a new field in RunOutcome
// reaches the event only when ForwardRun, its pointer type, the operation and RunOf are extended
// as well.
void IEventGateway::LogSongResult(const SongBlock& song, const Occasion& at, const RunOutcome& run) {
  ForwardRun(EngagementEvents::LogSongResult, song, at, run);
}
void IEventGateway::LogMeResult(const SongBlock& song, const Occasion& at, const RunOutcome& run) {
  ForwardRun(EngagementEvents::LogMeResult, song, at, run);
}

void IEventGateway::LogSongEnd(const SongBlock& song, const Occasion& at, int songPlayTime) {
  // Called by name because the single play time fits none of the pointer types above. That also
  // lets the call leave out customParams and use its default.
  EngagementEvents::LogSongEnd(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType,
                               song.songPlayType, Connection(), at.location, at.accumulatedCount, songPlayTime);
}

// obstacleType is a view and is copied into a string during the call, so the caller's text need
// not outlive it.
void IEventGateway::LogSongFailed(const SongBlock& song, const Occasion& at, const RunOutcome& run,
                                  std::string_view obstacleType, bool ableToRevive) {
  // The bool becomes the text that the operation stores: true gives "yes" and false gives "no".
  EngagementEvents::LogSongFailed(song.songLumoId, song.songName, song.songMode, song.songOrder, song.songUnlockType,
                                  song.songPlayType, Connection(), at.location, at.accumulatedCount, run.songProgress,
                                  run.songScore, run.songPlayTime, run.songLastNote, run.songPlayTimeMIDI,
                                  run.currencyEarned, std::string(obstacleType), ableToRevive ? "yes" : "no");
}

// Skips the static operations and calls Prepare on this very object. The map must have its final
// set of parameters here, because Set refuses to add one later.
PreparedEvent IEventGateway::PrepareMeStart(const SongBlock& song, const Occasion& at) {
  // SongBlockOf stores the connection as it is now. The value will be renewed in Log, but the
  // entry has to exist for that, since Log does not add it.
  return Prepare(std::string(EngagementEvents::EVENT_ME_START),
                 SongAt(SongBlockOf(song), at.location, at.accumulatedCount));
}

// Sends a prepared event with the connection of this moment, since the one stored at preparation
// may be out of date by now. Other values stay as prepared or as last changed with Set.
void IEventGateway::Log(PreparedEvent& event) {
  // An event that is not ready is passed over without an error, unlike a wrong name in Set, which
  // throws.
  if (!event.IsReady()) return;
  // An event without a connection parameter is left without one and still goes on to LogPrepared.
  if (const auto entry = event.parameters.find(EngagementEvents::PARAM_CONNECTION); entry != event.parameters.end()) {
    std::string status = Connection();
    // Where the entry already holds text, the new state is moved into that string, so the entry
    // keeps its value object and its kind. Peek's result is tested because it is null when the
    // entry holds something else.
    if (std::string* held = entry->second.Peek<std::string>()) {
      *held = std::move(status);
    } else {
      // Here the entry held another kind of value, so the whole value is replaced by text.
      entry->second = std::move(status);
    }
  }
  // Must come after the renewal, or the event would carry the state from its preparation. The
  // event is passed by reference, so the caller's own object is the one that was changed.
  LogPrepared(event);
}

}  // namespace tessaly::telemetry
