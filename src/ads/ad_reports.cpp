/*
 * Turns each step of an ad into a count and a telemetry event. Three tables pair a counter with
 * the gateway method that sends the event, and the step's enumeration value is the row number.
 * Load steps send only the occasion, while show steps of interstitials and videos go through Send,
 * which adds the session's song. The counter runs whether or not there is a gateway to send to.
 */
#include "ads/ad_reports.h"

#include "songs/catalog/song_utils.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"
#include "telemetry/gateway/gateway_events.h"
#include "telemetry/user_properties_tracker.h"

namespace tessaly::ads {
namespace {

using telemetry::AdShowing;
using telemetry::AnalyticService;
using telemetry::Occasion;
using Counters = telemetry::UserPropertiesTracker;
using Events = telemetry::IEventGateway;

// One table row: count supplies the number that goes into the event, and send is the gateway
// method that takes the event's data, of type Subject.
template <class Subject>
struct Report {
  int (*count)();
  void (Events::*send)(const Subject&);
};

// Each in the order of its enumeration.
constexpr Report<Occasion> kLoads[] = {
    {Counters::AddInterstitialRequestCount, &Events::LogFullAdsRequest},
    {Counters::AddInterstitialRequestFailedCount, &Events::LogFullAdsRequestFailed},
    {Counters::AddInterstitialRequestSuccessCount, &Events::LogFullAdsRequestSuccess},
};
// Indexed by ShowStep without a range check, as is kVideos. A step that is added or moved in the
// enumeration needs the same change in both tables, or the wrong event is sent or a read goes past
// the end.
constexpr Report<AdShowing> kInterstitials[] = {
    {Counters::AddInterstitialShowReadyCount, &Events::LogFullAdsShowReady},
    {Counters::AddInterstitialShowNotReadyCount, &Events::LogFullAdsShowNotReady},
    {Counters::AddInterstitialShowCount, &Events::LogFullAdsShow},
    {Counters::AddInterstitialClickCount, &Events::LogFullAdsClick},
    {Counters::AddInterstitialShowFailedCount, &Events::LogFullAdsShowFailed},
    {Counters::AddInterstitialFinishCount, &Events::LogFullAdsFinish},
};
constexpr Report<AdShowing> kVideos[] = {
    {Counters::AddRewardVideoShowReady, &Events::LogVideoAdsShowReady},
    {Counters::AddRewardVideoShowNotReady, &Events::LogVideoAdsShowNotReady},
    {Counters::AddRewardVideoShowCount, &Events::LogVideoAdsShow},
    {Counters::AddRewardVideoClickCount, &Events::LogVideoAdsClick},
    {Counters::AddRewardVideoShowFailedCount, &Events::LogVideoAdsShowFailed},
    {Counters::AddRewardVideoFinishCount, &Events::LogVideoAdsFinish},
};

// The reward is none for interstitials. Without a song in the session, the song's id and name keep
// their defaults.
void Send(const Report<AdShowing>& report, std::optional<std::string> reward) {
  const state::SessionDataModel& session = state::Session();
  AdShowing ad{.occasion = {session.itemSource, report.count()},
               .songUnlockType = songs::GetUnlockType(session.song.get()),
               .reward = std::move(reward)};
  if (session.song) {
    ad.songLumoId = session.song->LumoId;
    ad.songName = session.song->name;
  }
  // The count was already taken while ad was built, so a missing gateway loses the event but not
  // the count.
  if (Events* gateway = telemetry::Gateway()) (gateway->*report.send)(ad);
}

}  // namespace

void ReportInterstitial(LoadStep step) {
  // Only a successful load also goes to the analytic service, under its own event name.
  if (step == LoadStep::Success) AnalyticService::LogEvent(state::TrackingName::FullAds_Request_Success);
  const Report<Occasion>& report = kLoads[int(step)];
  const Occasion occasion{state::Session().itemSource, report.count()};
  if (Events* gateway = telemetry::Gateway()) (gateway->*report.send)(occasion);
}

void ReportInterstitial(ShowStep step) { Send(kInterstitials[int(step)], std::nullopt); }

void ReportVideo(ShowStep step, RewardType reward) { Send(kVideos[int(step)], EnumName(reward)); }

void ReportProviderCheck(const char* errorEvent, size_t position, size_t providerCount) {
  // Positions start at 0, so 0 of 1 logs nothing. Error is 1 when there are providers but the
  // position is past the last, as with 1 of 1, and 0 when there are none.
  if (position >= providerCount) AnalyticService::LogEvent(errorEvent, {{"Error", int(providerCount > 0)}});
}

}  // namespace tessaly::ads
