/*
 * Fills the reward calendar and runs the countdown to the next claim. InitDailyRewards turns each
 * table row into a day model whose status follows from the player's tracking record. The shared
 * state is timeSpan: IsWaiting reads it, so UpdateCountdownTimer has to run before any status is
 * worked out. When CountDown runs out, UpdateClaimable opens the next day in the existing list,
 * and a claim message starts the countdown again.
 */
#include "progression/rewards/ui_daily_reward.h"

#include "platform/base/text.h"
#include "platform/time/date_time.h"
#include "player/player_data_service.h"
#include "progression/cards/song_actions.h"
#include "progression/cards/song_model.h"
#include "progression/tables/config_daily_reward.h"
#include "songs/catalog/song_data_model.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/game_manager.h"

namespace tessaly::progression {

using core::MessageBus;
using core::MessageBusType;
using player::PlayerDataService;
using enum DailyRewardStatus;

REGISTER_CLASS(UIDailyReward);

namespace {

std::shared_ptr<CalendarDayModel> CurrencyDay(const ConfigDailyRewardModel& row) {
  auto day = std::make_shared<DailyRewardModel>();
  // Diamonds win over coins: a row with 2 diamonds and 100 coins becomes a diamond day worth 2,
  // and the coins are not shown.
  day->IsDiamond = row.diamond >= 1;
  day->Value = day->IsDiamond ? row.diamond : row.coin;
  return day;
}

std::shared_ptr<CalendarDayModel> SongDay(int songId) {
  auto day = std::make_shared<DailyRewardSongModel>();
  day->Id = songId;
  const Song song = FindSong(songId);
  if (!song) {
    // An unknown song still yields a day, so the list keeps one entry for each row and positions
    // go on matching the table.
    day->SongName = day->Author = "Error Cannot find song";
    return day;
  }
  const std::vector<std::string> credits = Split(song->author, '/');
  day->SongName = song->name;
  day->IsUpload = true;
  // An author of "X/Y" gives Author "X" and Uploader "Y"; without a slash the uploader stays
  // empty.
  day->Author = credits[0];
  day->Uploader = credits.size() > 1 ? credits[1] : "";
  day->CategoryName = CoverName(*song, false);
  return day;
}

}  // namespace

TimeSpan TimeToNextDailyReward() {
  const DateTime lastClaim(player::Record().dailyRewardTracking.timeOpen);
  // After a claim on Monday at 22:00 the target is Tuesday 00:00:01, so at 23:00 on Monday 1:00:01
  // is left. The time of day of the claim does not matter.
  return lastClaim.AddDays(1).Date().AddSeconds(1) - DateTime::Now();
}

void UIDailyReward::Reflect(Type<UIDailyReward>& type) {
  using Self = UIDailyReward;
  type.Base<UIHostDialog>()
      .Field("countDownTxt", &Self::countDownTxt)
      .Field("listBinder", &Self::listBinder)
      .Property("dailyItems", &Self::dailyItems)
      .Property("IsWaiting", &Self::IsWaiting)
      .Method("ClosePopup", &Self::ClosePopup);
}

void UIDailyReward::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  MessageBus::Subscribe(MessageBusType::DailyRewardClaim, {this, &UIDailyReward::OnRewardClaim});
  InitDailyRewards();
}

void UIDailyReward::OnHide() {
  UIHostDialog::OnHide();
  countdown.Stop();
  MessageBus::Unsubscribe(MessageBusType::DailyRewardClaim, {this, &UIDailyReward::OnRewardClaim});
}

void UIDailyReward::ClosePopup() {
  songs::AudioEffectManager::Instance()->PlayClickBtn();
  HideMe();
}

void UIDailyReward::InitDailyRewards() {
  const Ref<PlayerDataService> service = PlayerDataService::Instance();
  const auto& table = state::GameManager::Instance()->dailyReward;
  dailyItems.Clear();
  // Sets the timeSpan that the IsWaiting calls below depend on. It stands before the early return,
  // so the countdown also shows when there is no table.
  UpdateCountdownTimer();
  if (!table || table->IsEmpty()) return;

  player::DailyRewardTracking& tracking = service->Data().dailyRewardTracking;
  // Kept so that a look at the calendar during the countdown of a later cycle does not pass over an owned song's day,
  // whose currency the player has not had yet (lost data): the cycle's own mark decides, not "not looped".
  const bool looped = IsWaiting() ? tracking.isLoop : service->CheckDailyRewardLoop(table->Count());
  for (const auto& row : *table) {
    const bool isNext = row->day == player::AddClamped(tracking.currentClaimed, 1);
    const bool isOwned = row->songId > 0 && !service->CheckSongIsLock(row->songId);
    // A song that the player has is passed over in the first cycle, and pays the row's currency in the later ones.
    const bool isSongDay = row->songId > 0 && !(isOwned && looped);
    const bool isPassedOver = isSongDay && isOwned;
    // This moves the player's own record, so the following row can become next within the same
    // pass. With currentClaimed at 2 and the songs of days 3 and 4 owned, both are passed over and
    // day 5 is next. It relies on rows in ascending order of day.
    if (isPassedOver && isNext) tracking.currentClaimed = row->day;

    const auto day = isSongDay ? SongDay(row->songId) : CurrencyDay(*row);
    day->Day = row->day;
    // An owned song further ahead is shown as claimed too, before the player gets to it.
    if (isPassedOver || row->day <= tracking.currentClaimed) {
      day->Status = CLAIMED;
    } else if (isNext && !IsWaiting()) {
      day->Status = CLAIMABLE;
    }
    dailyItems.Add(day);
  }
  listBinder->InitListView();
  // Days count from 1 and the list from 0, so currentClaimed is also the index of the next day.
  // With 7 of 7 claimed the clamp gives 6, the last row. The table is not empty here, which keeps
  // the upper bound from falling below 0.
  listBinder->JumpTo(std::clamp(tracking.currentClaimed, 0, table->Count() - 1));
}

void UIDailyReward::UpdateCountdownTimer() {
  // Without this, a second call would leave two routines taking seconds off the same timeSpan.
  countdown.Stop();
  timeSpan = TimeToNextDailyReward();
  ShowTimeLeft();
  if (IsWaiting()) countdown = StartRoutine(CountDown());
}

/// It counts by the game's seconds, so setting the device's clock does not move it.
Routine UIDailyReward::CountDown() {
  while (IsWaiting()) {
    co_await Seconds(1);
    timeSpan = timeSpan - TimeSpan::FromSeconds(1);
    ShowTimeLeft();
  }
  UpdateClaimable();
}

void UIDailyReward::ShowTimeLeft() {
  countDownTxt->SetText(IsWaiting()
                            ? fmt::format("{:02}:{:02}:{:02}", timeSpan.Hours(), timeSpan.Minutes(), timeSpan.Seconds())
                            : "--:--:--");
  // IsWaiting is computed from timeSpan and not stored, so its change has to be announced by hand.
  OnPropertyChanged("IsWaiting");
}

void UIDailyReward::UpdateClaimable() {
  const int next = player::Record().dailyRewardTracking.currentClaimed;
  // An index at the count means that the whole cycle is claimed, so this list has no day left to
  // open.
  if (next < 0 || next >= dailyItems.Count()) return Log::Info("claim reward reach max");
  if (CalendarDayModel& day = *dailyItems[next]; day.Status == NOT_CLAIM) day.Set(day.Status, CLAIMABLE);
}

}  // namespace tessaly::progression
