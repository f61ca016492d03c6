// The login calendar: one reward a day, in a cycle that starts again when it is through.
#pragma once

#include "core/bus/message_bus.h"
#include "platform/canvas/label.h"
#include "platform/time/time_span.h"
#include "progression/rewards/daily_reward_cells.h"
#include "ui/binding/observable_list.h"
#include "ui/host/ui_host_base.h"
#include "ui/lists/observable_recycling_list.h"

namespace tessaly::progression {

/// The next claim opens one second after the midnight that follows the last one. Zero or less means that it is open.
TimeSpan TimeToNextDailyReward();

class UIDailyReward : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UIDailyReward>& type);

  void OnShow(const Values& args) override;
  void OnHide() override;
  void ClosePopup();

 private:
  void InitDailyRewards();
  void OnRewardClaim(const core::Message&) { UpdateCountdownTimer(); }
  void UpdateCountdownTimer();
  Routine CountDown();
  void UpdateClaimable();
  void ShowTimeLeft();
  bool IsWaiting() const { return timeSpan > TimeSpan(); }

  ui::ObservableList<CalendarDayModel> dailyItems;
  Ref<Label> countDownTxt;
  Ref<ui::ObservableSuperListBinder> listBinder;
  TimeSpan timeSpan;
  RoutineHandle countdown;
};

}  // namespace tessaly::progression
