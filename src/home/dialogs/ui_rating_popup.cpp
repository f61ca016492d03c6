#include "home/dialogs/ui_rating_popup.h"

#include "platform/base/text.h"
#include "platform/device/device.h"
#include "platform/web/url.h"
#include "player/player_data_service.h"
#include "state/game_manager.h"

namespace tessaly::home {
namespace {

using state::Configs;

constexpr int kStoreText = 25522;
constexpr int kFeedbackText = 25523;

// Kept against unsafe input: the address comes with the downloaded game configuration, and percent-encoded it cannot
// add fields of its own (a bcc, say) to the mail. The subject and the body go as they stand.
std::string FeedbackMail(std::string_view recipient) {
  return fmt::format("mailto:{}?subject=Feedback for Tessaly Keys&body=Give us your feedback to improve our game!",
                     Replace(PercentEncode(recipient), "%40", "@"));
}

}  // namespace

REGISTER_CLASS(UIRatingPopup);

void UIRatingPopup::Reflect(Type<UIRatingPopup>& type) {
  type.Base<UIHostDialog>()
      .Field("action", &UIRatingPopup::action)
      .Property("Star", &UIRatingPopup::Star)
      .Method("OnClickButtonSetStar", &UIRatingPopup::OnClickButtonSetStar)
      .Method("OnClickRateUsBtn", &UIRatingPopup::OnClickRateUsBtn)
      .Method("OnClickCloseBtn", &UIRatingPopup::OnClickCloseBtn);
}

void UIRatingPopup::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  url = Configs().RatingURL;
  OnClickButtonSetStar(Star);
}

void UIRatingPopup::OnClickButtonSetStar(int stars) {
  Set(Star, stars);
  action->IDTextUpdate(LeadsToStore() ? kStoreText : kFeedbackText);
}

void UIRatingPopup::OnClickRateUsBtn() {
  player::Record().IsRateUs(true);
  if (LeadsToStore() && url.empty()) url = Configs().RatingURL;
  // The address goes as it stands: without a feedback address, the mail opens for the player to address.
  Device::OpenAddress(LeadsToStore() ? url : FeedbackMail(Configs().emailFeedback));
  HideMe();
}

bool UIRatingPopup::LeadsToStore() const { return Star >= Configs().NumberStarToUpStore; }

}  // namespace tessaly::home
