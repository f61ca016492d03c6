// Shows the cloud's copy of the player record, and asks whether to go on with it or with the local one.
#pragma once

#include "account/online_service.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::account {

/// Its one argument is a `std::shared_ptr<ConflictDataHandle>`.
class UISyncDataPopup : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UISyncDataPopup>& type);

  /// The handle stays after an answer and after a hide; a show without arguments keeps it too.
  void OnShow(const Values& args) override;
  /// Back keeps the local record.
  bool CanBackFunction() override;

  void OnYesButtonClicked() { Choose(true); }
  void OnNoButtonClicked() { Choose(false); }

 private:
  void Choose(bool useCloud);

  std::string UserNameValue;
  std::string ImageUrlValue;
  int LevelValue = 0;
  int CrownValue = 0;
  int CoinValue = 0;
  int RubyValue = 0;
  std::shared_ptr<ConflictDataHandle> conflictData;
};

}  // namespace tessaly::account
