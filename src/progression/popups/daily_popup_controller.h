// Decides which dialog, if any, greets the player on a visit of the home screen: the rating prompt, or the first row of
// the popup table that is due. How often each kind has shown is kept in the player record.
#pragma once

#include "core/base/singleton.h"
#include "progression/tables/config_popup_model.h"

namespace tessaly::ui {
class UIHostBase;
}

namespace tessaly::progression {

// Kept so that a scene load cannot bring the first-visit silence back (a plainly wrong result): one controller lasts
// for the whole run, and with it the mark that the first visit has been.
class DailyPopupController : public core::SingletonMonoDontDestroy<DailyPopupController> {
 public:
  /// The first call of a run only sets `isFirstSession`.
  void ShowPopup(float delayTime);
  /// Does nothing while a dialog that was opened this way is up.
  void ShowWithType(DailyPopupType type);
  /// A kind's own test. Asking uses up the first turn of QUEST and each turn of SAGA_PROMOTE.
  bool OkToShow(DailyPopupType type);
  /// True when too few songs have been played for another sign-in prompt.
  static bool CheckOptional_FacebookConnect(const PopupModel& item, const player::UserPopupTracking& tracking);

  /// The next visit is not the run's first.
  bool isFirstSession = false;

 private:
  Routine Greet(float delayTime);
  DailyPopupType ChooseType();
  void HideCallback(ui::UIHostBase&);

  int count = 1;  ///< The multiple of plays that the next saga promotion waits for.
  bool isShowing = false;
};

}  // namespace tessaly::progression
