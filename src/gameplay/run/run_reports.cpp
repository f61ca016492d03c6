/*
 * Reports the moments of a run, from song start through failure and continue offers to the result,
 * to the analytics service, the gateway and the content service. The song and play mode come from
 * the shared session state, so they have to be set before a report is made. Many reports first
 * raise a running count and then send it; the gateway may be absent, in which case the count still
 * grows and only the sending is skipped. Events of the tutorial funnel depend on the stored
 * tutorial step, so the order in which a continue is shown, answered and followed by the song's
 * end decides which of them are logged.
 */
#include "gameplay/run/run_reports.h"

#include <algorithm>

#include "content_sdk/lumo_sdk.h"
#include "content_sdk/playback/session.h"
#include "platform/web/web.h"
#include "player/player_data_service.h"
#include "player/song_reports.h"
#include "progression/quests/daily_quest_service.h"
#include "rooms/nx_network_manager.h"
#include "songs/backing/audio_bg_ctrl.h"
#include "state/constants/tracking.h"
#include "state/counter.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"
#include "telemetry/analytic_service.h"
#include "telemetry/gateway/gateway_events.h"
#include "telemetry/user_properties_tracker.h"

namespace tessaly::gameplay::reports {
namespace {

namespace Name = state::TrackingName;
namespace Param = state::TrackingParams;
using content_sdk::LumoSDK;
using player::PlayerDataService;
using state::GetTutorialStep;
using state::TutorialStep;
using telemetry::AnalyticService;
using telemetry::Gateway;
using Tracker = telemetry::UserPropertiesTracker;

constexpr int kMeaningfulSeconds = 15;

// Dereferences without a check: the session must hold a song whenever a report that names one is
// made.
const songs::SongDataModel& Song() { return *state::Session().song; }
bool IsNormalMode() { return state::Session().playMode == state::GAME_PLAY_MODE::NORMAL; }
bool UsesContentService() { return state::GameManager::Instance()->isUsingLumo; }
int PlayerLevel() { return player::Record().level; }

telemetry::SongBlock SongAsPlayed() { return player::DescribeSong(Song()); }

/// Some events put the song's placement where the play type goes.
telemetry::SongBlock SongAsPlaced() {
  telemetry::SongBlock song = SongAsPlayed();
  song.songPlayType = AnalyticService::Instance()->CurrentSongPlacement;
  return song;
}

telemetry::Occasion Nth(int count) { return {state::Session().itemSource, count}; }

// Describes how far the run came, counting whole passes as well as the current position. With a
// 100 second track at 30 seconds, a first pass gives 30 percent and 30 seconds played; after one
// completed pass it gives 100 percent and 130 seconds.
telemetry::RunOutcome OutcomeOf(const Gameplay& run, LastTile tile) {
  const int passes = run.GetCurrentLoop();
  const float time = run.audioBackground->GetCurrentTimePlayed(), length = run.audioBackground->GetAudioLength();
  // A track of length zero would divide by zero, so it counts as no progress. The clamp covers a
  // position beyond the end.
  const int percent = length > 0 ? std::clamp(TruncateToInt(time * 100 / length), 0, 100) : 0;
  return {.songProgress = passes > 0 ? 100 : percent,
          .songScore = state::Counter::score,
          .songPlayTime = TruncateToInt(time + length * float(passes)),
          .songLastNote = tile.index,
          .songPlayTimeMIDI = TruncateToInt(tile.time),
          .currencyEarned = run.GetCoinBonus()};
}

/// Every event about a continue ends with how far the run had come when it was offered.
void LogContinue(const char* eventName, ValueMap parameters = {}) {
  // This time is the one cached by TrackingContinueShow, not the current one, so an offer has to
  // be reported as shown before its click, success or close.
  parameters[Param::time_played] = Tracker::Instance()->timePassedCont;
  parameters[Param::star] = state::Counter::star;
  AnalyticService::LogEvent(eventName, parameters);
}

ValueMap Choice(int numContinue, Gameplay::ContinueType type) {
  return {{Param::song_name, Song().name}, {Param::continue_count, numContinue}, {Param::continue_type, type}};
}

void LogFunnelEnd(const char* eventName) {
  AnalyticService::LogEvent(eventName,
                            {{Param::song_name, Song().name}, {Param::time_played, Tracker::Instance()->timePlay}});
}

// Returns true only when the tutorial's first song has ended; the end of the second is logged but
// returns false. The first song can end straight from Playing or after an answered continue, so
// both steps are tried. While the step is still ContinueOffered neither matches, which is why the
// answer to an offer has to be reported before the song's end.
bool EndFunnelSong() {
  if (AdvanceTutorial(TutorialStep::Playing, TutorialStep::FirstSongEnded) ||
      AdvanceTutorial(TutorialStep::ContinueAnswered, TutorialStep::FirstSongEnded)) {
    LogFunnelEnd(Name::FN_song_end_tut);
    return true;
  }
  if (AdvanceTutorial(TutorialStep::SecondSongChosen, TutorialStep::Finished)) LogFunnelEnd(Name::FN_song_end_all);
  return false;
}

}  // namespace

void Headphones() { progression::DailyQuestService::Instance()->ReportHeadset(false); }

// Custom rooms are told apart by whether this player created or joined them; a quick match has one
// event for both.
void RoomOpened() {
  const rooms::NxNetworkManager& network = *rooms::NxNetworkManager::Instance();
  const char* customRoom = network.isMater ? Name::CreateOpen : Name::JoinOpen;
  AnalyticService::LogEvent(network.isCustomMatch ? customRoom : Name::QuickMOpen);
}

void ActionPhase() {
  AnalyticService::Instance()->APSongClickTime = 0;
  // Raised before the gateway is looked up, so the count includes phases that could not be sent.
  const int count = Tracker::AddSongAP();
  if (auto* gateway = Gateway()) gateway->LogSongAP(SongAsPlayed(), Nth(count));
}

void SongStart() {
  const auto service = PlayerDataService::Instance();
  // Raised first, so the count sent with the start below includes this play.
  ++service->PlayCount;
  service->TrackingUniqueSong(Song().ID);
  if (UsesContentService()) LumoSDK::Instance()->SendEventSongStart(Song().LumoId, PlayerLevel(), "");
  if (auto* gateway = Gateway()) gateway->LogSongStart(SongAsPlaced(), Nth(service->PlayCount));

  if (state::IsFirstRun()) AnalyticService::LogEvent(Name::FN_song_start_tut);
  if (GetTutorialStep() == TutorialStep::SecondSongChosen) {
    AnalyticService::LogEvent(Name::FN_song_start_all, {{Param::song_name, Song().name}});
  }
}

void TrackingSongPlay() {
  Tracker::AddSongStart();
  const Ref<AnalyticService> analytics = AnalyticService::Instance();
  AnalyticService::LogEvent(Name::song_play, {{Param::song_name, Song().name},
                                              {Param::instrument, player::Record().instrumentNameSelected},
                                              {Param::placement, analytics->CurrentSongPlacement},
                                              {Param::song_type, analytics->CurrentSongType}});
}

// Builds the event ahead of time with a count of 0 that MeaningfulStart overwrites before sending.
// Without a gateway it returns an empty event, which is not an error.
telemetry::PreparedEvent PrepareMeaningfulStart() {
  Tracker::PrepareMEStart();
  auto* gateway = Gateway();
  return gateway ? gateway->PrepareMeStart(SongAsPlayed(), Nth(0)) : telemetry::PreparedEvent();
}

// The count grows in each case. If no event was prepared, one is built from the current song;
// otherwise the prepared one is sent and keeps the song details it was built with.
void MeaningfulStart(telemetry::PreparedEvent& report) {
  const int count = Tracker::AddMEStart();
  auto* gateway = Gateway();
  if (!gateway) return;
  if (!report.IsReady()) return gateway->LogMeStart(SongAsPlayed(), Nth(count));
  // Replaces the 0 from PrepareMeaningfulStart; without this the event would go out with that
  // count.
  report.Set("ep_accumulated_count", count);
  gateway->Log(report);
}

void FirstMinute(const char* eventName) {
  AnalyticService::LogEvent(eventName);
  AnalyticService::AppsFlyerLogEvent(eventName);
}

// Takes the run as it stands at the failure, so the score, the audio position and whether it can
// continue must not have been reset yet.
void SongFailed(const Gameplay& run, LastTile tile) {
  const int count = Tracker::AddSongFail();
  if (UsesContentService()) LumoSDK::Instance()->SendEventSongFail(Song().LumoId, PlayerLevel(), "");
  if (auto* gateway = Gateway()) {
    gateway->LogSongFailed(SongAsPlayed(), Nth(count), OutcomeOf(run, tile), "tile", run.CanContinue());
  }
}

void TrackingContinueShow() {
  // Has to come first: the funnel event below already reads the cached time.
  Tracker::Instance()->CacheTimePlayedForCont();
  // Logged only when the step moves on from Playing, so a further offer in the same song adds no
  // funnel event, while the gateway hears of each offer.
  if (AdvanceTutorial(TutorialStep::Playing, TutorialStep::ContinueOffered)) LogContinue(Name::FN_song_cont_show);
  if (auto* gateway = Gateway()) gateway->LogSongReviveImpression(SongAsPlayed());
}

void ContinueClick(int numContinue, Gameplay::ContinueType type) {
  // Only looks at the step and leaves it alone, so that ContinueSuccess or TrackingContinueClose
  // can still move it on from ContinueOffered.
  if (GetTutorialStep() == TutorialStep::ContinueOffered) {
    LogContinue(Name::FN_song_cont_click, {{Param::type_item, state::TrackingVal::reward_ad}});
  }
  LogContinue(Name::Continue_Click, Choice(numContinue, type));
  AnalyticService::Instance()->VideoAds_Click_At(state::TrackingVal::adsContinuePopup, Song().name);
}

// The funnel step advances in any play mode; the continue event and the revive report are for
// normal mode alone.
void ContinueSuccess(int numContinue, Gameplay::ContinueType type) {
  if (AdvanceTutorial(TutorialStep::ContinueOffered, TutorialStep::ContinueAnswered))
    LogContinue(Name::FN_song_cont_success);
  if (!IsNormalMode()) return;
  LogContinue(Name::Continue_Success, Choice(numContinue, type));
  Revive();
}

// Moves the tutorial to the same step as a success does, so a single offer yields one funnel
// answer, whichever is reported first.
void TrackingContinueClose(int numContinue) {
  if (AdvanceTutorial(TutorialStep::ContinueOffered, TutorialStep::ContinueAnswered))
    LogContinue(Name::FN_song_cont_close);
  if (!IsNormalMode()) return;
  LogContinue(Name::Continue_Close, {{Param::song_name, Song().name}, {Param::continue_count, numContinue}});
}

void Revive() {
  if (auto* gateway = Gateway()) gateway->LogSongRevive(SongAsPlayed());
}

// Sends the result of a run and, when earned, the meaningful result and the song end. The return
// value tells the caller whether this was the tutorial's first song.
bool TrackingSongEnd(const Gameplay& run, LastTile tile) {
  const int results = Tracker::AddSongResult();
  const bool wasFirstSong = EndFunnelSong();
  const telemetry::RunOutcome outcome = OutcomeOf(run, tile);
  if (UsesContentService()) {
    LumoSDK::Instance()->SendEventSongResult(Song().LumoId, PlayerLevel(), "", outcome.songPlayTime);
    // Closes the session of a pass that was cut short. A completed pass has already ended its own
    // in OnCompletedRoundMidi, which also empties the pointer.
    if (run.Session()) run.Session()->EndSession("stop_game");
  }

  auto* gateway = Gateway();
  if (gateway) gateway->LogSongResult(SongAsPlaced(), Nth(results), outcome);
  // The seconds are summed over all passes and truncated, so 14.9 seconds counts as 14 and falls
  // short, while 15.0 qualifies.
  if (outcome.songPlayTime >= kMeaningfulSeconds) {
    const int count = Tracker::AddMEResult();
    if (gateway) gateway->LogMeResult(SongAsPlaced(), Nth(count), outcome);
  }
  // The stored record must still be from before this run. If this run's stars were saved first,
  // the record would no longer show zero stars and the song end would go unreported.
  const auto record = PlayerDataService::Instance()->GetPlayerSongData(Song().ID);
  if ((!record || record->GetCurrentStar() == 0) && state::Counter::star >= state::Counter::kStars) {
    const int count = Tracker::AddSongEnd();
    if (gateway) gateway->LogSongEnd(SongAsPlaced(), Nth(count), outcome.songPlayTime);
  }
  return wasFirstSong;
}

void TrackingFullAdsGame() {
  const Ref<AnalyticService> analytics = AnalyticService::Instance();
  // Set before logging, because the event reads its placement back from the service.
  analytics->CurrentPlacement = state::TrackingVal::adsRewardSongResult;
  analytics->CurrentSong = Song().name;
  AnalyticService::LogEvent(Name::FullAds_Game_Ready,
                            {{Param::ads_placement, analytics->CurrentPlacement}, {Param::online, Web::IsReachable()}});
}

}  // namespace tessaly::gameplay::reports
