/*
 * Describes catalog songs to analytics, reports clicks on them and decides when to ask for a
 * rating. A song id is first looked up in the game manager's catalog, and the record found is
 * turned into a `SongBlock` that mixes the song's own fields with the current session's mode and
 * play type. Because the session is read at the moment of the call, the same song can be described
 * differently before and after a new session opens. The rating check keeps its progress in the
 * preferences, so it carries over between runs.
 */
#include "player/song_reports.h"

#include "platform/storage/preferences.h"
#include "platform/web/web.h"
#include "player/player_data_service.h"
#include "songs/catalog/song_config_data.h"
#include "songs/catalog/song_utils.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"
#include "telemetry/analytic_service.h"
#include "telemetry/user_properties_tracker.h"

namespace tessaly::player {
namespace {

using namespace state;

std::shared_ptr<songs::SongDataModel> FindInCatalog(int id) {
  const auto& catalog = GameManager::Instance()->songData;
  return catalog ? catalog->GetSongDataItemById(id) : nullptr;
}

}  // namespace

telemetry::SongBlock DescribeSong(const songs::SongDataModel& song) {
  return {.songLumoId = song.LumoId,
          .songName = song.name,
          .songMode = EnumName(Session().playMode),
          .songOrder = song.isLocalFile ? 0 : song.order,
          .songUnlockType = songs::GetUnlockType(&song),
          .songPlayType = Session().playType};
}

telemetry::SongBlock DescribeImpression(const songs::SongDataModel& song) {
  telemetry::SongBlock block = DescribeSong(song);
  // `std::exchange` writes the song's type into `songUnlockType` and hands back the old unlock
  // type, which replaces the session's play type. A trial song with unlock type U ends with
  // `song_trial` as unlock type and U as play type.
  block.songPlayType = std::exchange(block.songUnlockType, GetSongType(&song));
  return block;
}

// The first match wins, so the order of the tests is part of the result: a song with both a
// diamond and a coin price is reported as `song_diamond`, and a bonus song stays a bonus even with
// a price.
std::string GetSongType(const songs::SongDataModel* song) {
  if (!song) return "Unknown";
  if (song->isBonus) return TrackingVal::song_bonus;
  if (song->isTrial) return TrackingVal::song_trial;
  if (song->diamondUnlock > 0) return TrackingVal::song_diamond;
  if (song->coinUnlock > 0) return TrackingVal::song_coin;
  return song->ID == Configs().idsongfirst ? TrackingVal::song_tut : TrackingVal::song_lvl;
}

std::string GetSongTypeById(int id) {
  const auto song = FindInCatalog(id);
  // An unknown id is kept in the answer, after the `Error_Song` prefix, so the report still shows
  // which song was missing.
  return song ? GetSongType(song.get()) : TrackingVal::Error_Song + std::to_string(id);
}

void TrackSongClick(int songId, const std::string& itemSource) {
  // The counter moves before the lookup, so a click on an id that the catalog lacks is counted but
  // sends no event.
  const int count = telemetry::UserPropertiesTracker::AddSongClick();
  const auto song = FindInCatalog(songId);
  if (!song) return;
  if (auto* gateway = telemetry::Gateway()) gateway->LogSongClick(DescribeSong(*song), {itemSource, count});
  if (AdvanceTutorial(state::TutorialStep::FirstSongEnded, state::TutorialStep::SecondSongChosen)) {
    telemetry::AnalyticService::LogEvent(TrackingName::FN_song_click_all, {{TrackingParams::song_name, song->name}});
  }
}

bool CheckRatingCondition() {
  if (Configs().IsReview || Record().isRateUs || !Web::IsReachable()) return false;
  const std::vector<int>& thresholds = Configs().NumberSongsBeforeRating;
  // The stored index is the lowest threshold still open; a negative value is raised to 0 because
  // it bounds an index into the vector.
  const int firstUnused = std::max(0, Preferences::GetInt(PlayerPrefsName::CurrentRatingIndex));
  const int played = PlayerDataService::Instance()->CountSongPlayed();
  // Going down from the top lets one yes cover the lower thresholds too. With thresholds 3, 10,
  // 20, nothing stored and 12 songs played, 20 is skipped, 10 matches and 2 is stored; the next
  // yes then needs 20 songs. Once the stored index reaches the size, the loop does not run and the
  // answer is no.
  for (int index = int(thresholds.size()) - 1; index >= firstUnused; --index) {
    if (played < thresholds[index]) continue;
    Preferences::SetInt(PlayerPrefsName::CurrentRatingIndex, index + 1);
    return true;
  }
  return false;
}

}  // namespace tessaly::player
