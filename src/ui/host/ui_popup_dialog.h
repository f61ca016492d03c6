// The general message and question dialog, which `UIHost::ShowPopup` opens.
#pragma once

#include "ui/host/ui_host_base.h"

namespace tessaly::ui {

class UIPopupDialog : public UIHostDialog {
 public:
  static void Reflect(Type<UIPopupDialog>& type);

  /// Takes the title, the message, one or two button labels, and the `Values` for the callbacks.
  void OnShow(const Values& args) override;

  void OK() { Callback(0, callbackArgs); }
  void No() { Callback(1, callbackArgs); }

  std::string title, content, labelButtonYes, labelButtonNo;
  bool isConfirmDialog = false;

 private:
  Values callbackArgs;
};

}  // namespace tessaly::ui
