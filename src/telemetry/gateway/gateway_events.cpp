#include "telemetry/gateway/gateway_events.h"

#include "core/util/game_utils.h"

namespace tessaly::telemetry {
namespace {

ValueMap With(ValueMap parameters, const ValueMap& more) {
  for (const auto& [name, value] : more) parameters[name] = value;
  return parameters;
}

ValueMap Connection() { return {{"ep_connection", core::GameUtils::GetConnectionStatus()}}; }

ValueMap Where(const Occasion& at) {
  return {{"ep_location", at.location}, {"ep_accumulated_count", at.accumulatedCount}};
}

}  // namespace

void PreparedEvent::Set(std::string_view parameter, int value) {
  const auto entry = parameters.find(parameter);
  if (entry == parameters.end()) throw Error("The event {} was made without {}", name, parameter);
  entry->second = value;
}

void IEventGateway::Log(PreparedEvent& event) {
  if (!event.IsReady()) return;
  if (const auto entry = event.parameters.find(std::string_view("ep_connection")); entry != event.parameters.end()) {
    std::string status = core::GameUtils::GetConnectionStatus();
    if (std::string* held = entry->second.Peek<std::string>()) {
      *held = std::move(status);
    } else {
      entry->second = std::move(status);
    }
  }
  LogPrepared(event);
}

ValueMap IEventGateway::AdParameters(const Occasion& at) { return With(Connection(), Where(at)); }

ValueMap IEventGateway::AdParameters(const AdShowing& ad) {
  ValueMap parameters = With(
      AdParameters(ad.occasion),
      {{"ep_song_lumo_id", ad.songLumoId}, {"ep_song_name", ad.songName}, {"ep_song_unlock_type", ad.songUnlockType}});
  if (ad.reward) parameters["ep_reward"] = *ad.reward;
  return parameters;
}

ValueMap IEventGateway::SongParameters(const SongBlock& song) {
  return With({{"ep_song_lumo_id", song.songLumoId},
               {"ep_song_name", song.songName},
               {"ep_song_mode", song.songMode},
               {"ep_song_order", song.songOrder},
               {"ep_song_unlock_type", song.songUnlockType},
               {"ep_song_play_type", song.songPlayType}},
              Connection());
}

ValueMap IEventGateway::SongParameters(const SongBlock& song, const Occasion& at) {
  return With(SongParameters(song), Where(at));
}

ValueMap IEventGateway::RunParameters(const SongBlock& song, const Occasion& at, const RunOutcome& run) {
  return With(SongParameters(song, at), {{"ep_song_progress", run.songProgress},
                                         {"ep_song_score", run.songScore},
                                         {"ep_song_playtime", run.songPlayTime},
                                         {"ep_song_last_note", run.songLastNote},
                                         {"ep_song_playtime_midi", run.songPlayTimeMIDI},
                                         {"ep_currency_earned", run.currencyEarned}});
}

void IEventGateway::LogSongImpression(const SongBlock& song, const Occasion& at) {
  // The back end has these two as text in this event alone.
  LogTyped("song_impression",
           With(SongParameters(song, at), {{"ep_song_order", std::to_string(song.songOrder)},
                                           {"ep_accumulated_count", std::to_string(at.accumulatedCount)}}));
}

void IEventGateway::LogSongEnd(const SongBlock& song, const Occasion& at, int songPlayTime) {
  LogTyped("song_end", With(SongParameters(song, at), {{"ep_song_playtime", songPlayTime}}));
}

void IEventGateway::LogSongResult(const SongBlock& song, const Occasion& at, const RunOutcome& run) {
  LogTyped("song_result", RunParameters(song, at, run));
}

void IEventGateway::LogMeResult(const SongBlock& song, const Occasion& at, const RunOutcome& run) {
  LogTyped("me_result", RunParameters(song, at, run));
}

void IEventGateway::LogSongFailed(const SongBlock& song, const Occasion& at, const RunOutcome& run,
                                  std::string_view obstacleType, bool ableToRevive) {
  LogTyped("song_fail", With(RunParameters(song, at, run),
                             {{"ep_obstacle_type", obstacleType}, {"ep_able_to_revive", ableToRevive ? "yes" : "no"}}));
}

}  // namespace tessaly::telemetry
