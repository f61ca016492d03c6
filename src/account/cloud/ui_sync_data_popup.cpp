/*
 * Fills the dialog from the cloud's copy of the record and passes the player's answer to the
 * callback in the shared handle. Both buttons and the back key end in `Choose`, which answers
 * first and hides afterwards.
 */
#include "account/cloud/ui_sync_data_popup.h"

#include "player/player_data_model.h"
#include "state/game_manager.h"

namespace tessaly::account {

REGISTER_CLASS(UISyncDataPopup);

void UISyncDataPopup::Reflect(Type<UISyncDataPopup>& type) {
  using Self = UISyncDataPopup;
  type.Base<UIHostDialog>();
  type.Property("UserNameValue", &Self::UserNameValue).Property("ImageUrlValue", &Self::ImageUrlValue);
  type.Property("LevelValue", &Self::LevelValue).Property("CrownValue", &Self::CrownValue);
  type.Property("CoinValue", &Self::CoinValue).Property("RubyValue", &Self::RubyValue);
  type.Method("OnYesButtonClicked", &Self::OnYesButtonClicked).Method("OnNoButtonClicked", &Self::OnNoButtonClicked);
}

void UISyncDataPopup::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  if (args.empty()) return;
  // An argument of another type becomes a null handle. The labels then keep their values, and an
  // answer merely hides the dialog.
  conflictData = args[0].TryAs<std::shared_ptr<ConflictDataHandle>>().value_or(nullptr);
  if (!conflictData || !conflictData->data) return;

  const player::PlayerDataModel& copy = *conflictData->data;
  Set(UserNameValue, copy.facebook_name);
  // With `ULS` above 0 the copy's own picture address is shown; otherwise one is made from its id.
  Set(ImageUrlValue, state::RemoteConfigs().ULS > 0 ? copy.photoUrl : ProfilePictureUrl(copy.facebook_id));
  Set(CrownValue, copy.GetTotalCrowns());
  Set(LevelValue, copy.level);
  Set(CoinValue, copy.coin);
  Set(RubyValue, copy.ruby);
}

bool UISyncDataPopup::CanBackFunction() {
  Choose(false);
  return false;
}

void UISyncDataPopup::Choose(bool useCloud) {
  if (conflictData) conflictData->callbackResult(useCloud);
  HideMe();
}

}  // namespace tessaly::account
