/*
 * Greets the player after a delay with at most one dialog: the rating request if it is due, or
 * else the first daily popup whose conditions hold. The candidates come from the game manager's
 * table, whose order is their priority. How often each kind was chosen, and how many visits ago,
 * is kept in the player's record. `isShowing` blocks a second daily popup until the hide callback
 * clears it.
 */
#include "progression/popups/daily_popup_controller.h"

#include <algorithm>

#include "platform/base/text.h"
#include "player/player_data_service.h"
#include "player/song_reports.h"
#include "progression/cards/song_actions.h"
#include "progression/quests/daily_quest_service.h"
#include "progression/rewards/ui_daily_reward.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::progression {

using player::UserPopupTracking;
using ui::UIHost;
using enum DailyPopupType;

REGISTER_CLASS(DailyPopupController);

namespace {

// The reference points into the record's list, and adding a kind may move the entries, so do not
// hold it across another call.
UserPopupTracking& TrackingOf(DailyPopupType type) {
  player::PlayerDataModel& record = player::Record();
  const auto found = std::ranges::find(record.trackingPopup, type, &UserPopupTracking::Type);
  if (found != record.trackingPopup.end()) return *found;
  record.AddTrackingPopup({.Type = type});
  return record.trackingPopup.back();
}

/// Null for a kind that has none.
const char* DialogOf(DailyPopupType type) {
  switch (type) {
    case REWARD:
      return "UIDailyReward";
    case QUEST:
      return "UIDailyQuestPopup";
    case FACEBOOK_CONNECT:
      return "UIRecommendLoginFacebook";
    default:
      return nullptr;
  }
}

}  // namespace

void DailyPopupController::ShowPopup(float delayTime) {
  // The test uses the flag's old value and leaves it true: a call that finds it false only sets
  // it, and the next one starts the greeting.
  if (std::exchange(isFirstSession, true)) StartRoutine(Greet(delayTime));
}

Routine DailyPopupController::Greet(float delayTime) {
  co_await Seconds(delayTime);
  // A yes has already used up the rating thresholds, so the dialog must follow it. The daily
  // popups are not consulted then, and their counters stay as they were.
  if (player::CheckRatingCondition()) {
    UIHost::Instance()->ShowDialog("UIRatingPopup");
  } else {
    ShowWithType(ChooseType());
  }
}

DailyPopupType DailyPopupController::ChooseType() {
  const auto& table = state::GameManager::Instance()->dailyPopup;
  if (!table) return NONE;
  for (const auto& row : *table) {
    const DailyPopupType type = row->Type();
    UserPopupTracking& shown = TrackingOf(type);
    // The present visit counts towards the interval. With a row interval of 3, the counter reads
    // 1, 2, 3 and the third visit passes. Rows below the chosen one are not reached and do not
    // advance.
    shown.Interval = player::AddClamped(shown.Interval, 1);
    // The order matters, since `OkToShow` changes state.
    if (shown.SessionCount >= row->SessionLimit || shown.LifetimeCount >= row->LifetimeLimit || !OkToShow(type) ||
        shown.Interval < row->Interval) {
      continue;
    }
    if (type == FACEBOOK_CONNECT && !row->Optional.empty() && CheckOptional_FacebookConnect(*row, shown)) continue;

    // The popup is booked when it is chosen, before `ShowWithType` opens anything.
    ++shown.LifetimeCount;
    ++shown.SessionCount;
    shown.Interval = 0;
    player::Record().NeedSave();
    return type;
  }
  return NONE;
}

// Ask once per visit: a query about `QUEST` can set `showFirstTime`, and a yes for `SAGA_PROMOTE`
// raises `count`, so a second query may answer differently.
bool DailyPopupController::OkToShow(DailyPopupType type) {
  switch (type) {
    case REWARD:
      return TimeToNextDailyReward() <= TimeSpan();
    case QUEST: {
      DailyQuestService& quests = *DailyQuestService::Instance();
      if (quests.GetDailyQuest().IsClaimedAllQuest()) return false;
      // The first query answers yes if `showFirstTime` was still false; after that a finished
      // quest is needed. The claimed check stands before it so that a completed set leaves the
      // flag alone.
      return !std::exchange(quests.showFirstTime, true) || quests.AnyQuestFinished();
    }
    case FACEBOOK_CONNECT:
      return player::Record().facebook_id.empty();
    case SAGA_PROMOTE: {
      const state::GameConfigModel& configs = state::Configs();
      const int plays = player::PlayerDataService::Instance()->PlayCount;
      // With `numPlayedGame` 5 and `count` 1 it is due at 5 plays, and next at 10. The product is
      // taken in 64 bits so that it cannot overflow an int.
      const bool isDue = configs.EnableABEventSaga && plays >= int64_t(configs.numPlayedGame) * count;
      if (isDue) ++count;
      return isDue;
    }
    default:
      return false;
  }
}

// True means hold the popup back. With "3" in `Optional`, the first prompt needs 3 played songs
// and the second 6; text that is not a number holds it back for good. Records with a negative
// score do not count as played.
bool DailyPopupController::CheckOptional_FacebookConnect(const PopupModel& item, const UserPopupTracking& tracking) {
  const std::optional<int> songsPerPrompt = ParseInt(item.Optional);
  const auto played =
      std::ranges::count_if(player::Record().song_data, [](const auto& song) { return song.second->score >= 0; });
  return !songsPerPrompt || played < *songsPerPrompt * (int64_t(tracking.LifetimeCount) + 1);
}

void DailyPopupController::ShowWithType(DailyPopupType type) {
  if (isShowing) return;
  const char* dialog = DialogOf(type);
  if (!dialog) return Log::Error("no popup satisfy any condition");
  if (type == FACEBOOK_CONNECT && !state::RemoteConfigs().show_facebook_login) return;

  isShowing = true;
  // Flag and callback are in place before the dialog opens, so that even an immediate hide is
  // noticed.
  UIHost::RegisterOnHideUIComplete({this, &DailyPopupController::HideCallback});
  UIHost::Instance()->ShowDialog(dialog);
}

void DailyPopupController::HideCallback(ui::UIHostBase&) {
  isShowing = false;
  // Removed with the same object and method as it was registered, so each popup leaves no callback
  // behind for the next.
  UIHost::RemoveOnHideUIComplete({this, &DailyPopupController::HideCallback});
}

}  // namespace tessaly::progression
