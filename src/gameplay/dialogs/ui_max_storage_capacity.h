// Tells the player that the device is too full to save, and offers its settings or to quit.
#pragma once

#include "ui/host/ui_host_base.h"

namespace tessaly::gameplay {

class UIMaxStorageCapacity : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UIMaxStorageCapacity>& type);

  /// Shows the dialog unless it is open already.
  static void Open();

  void OnClickBtnSetting();
  /// Nothing is saved first, since nothing can be.
  void OnClickBtnExit();
};

}  // namespace tessaly::gameplay
