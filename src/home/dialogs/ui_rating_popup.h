// Asks for one to five stars. A high rating leads to the store page, and a low one to a feedback mail.
#pragma once

#include "ui/binders/localization_binders.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::home {

class UIRatingPopup : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UIRatingPopup>& type);

  void OnShow(const Values& args) override;

  void OnClickButtonSetStar(int stars);
  /// The player is not asked again, whatever the rating.
  void OnClickRateUsBtn();
  void OnClickCloseBtn() { HideMe(); }

 private:
  bool LeadsToStore() const;

  /// Says where the rate button leads.
  Ref<ui::LocalizeBinder> action;
  int Star = 0;
  /// The store page, as the setting was when the dialog showed.
  std::string url;
};

}  // namespace tessaly::home
