/*
 * Offers to save a lost run for diamonds or a video while a ring empties, and gives the run up
 * once it is empty. OnShow sets the price and a full ring, but the countdown starts only in
 * OnShowComplete. The start, a rush and a failed payment all go through RunCooldown, which
 * replaces the running tween and keeps the ring, the flare and `remaining` in step.
 */
#include "gameplay/dialogs/ui_continue_popup.h"

#include <algorithm>

#include "gameplay/run/gameplay.h"
#include "player/player_data_service.h"
#include "state/game_manager.h"

namespace tessaly::gameplay {
namespace {

constexpr int kTooFewDiamondsText = 5202;
/// A rush leaves at least this much of the ring; with less left, it ends the countdown.
constexpr float kLeastFill = 0.1f;
constexpr float kShortestCountdown = 0.1f;

/// The last price holds for every later continue.
int PriceOf(int continueNumber) {
  // With prices 10, 20 and 40, continue 1 costs 10 and continue 5 costs 40. A number below 1 is
  // clamped to the first price, and an empty list gives 0.
  const std::vector<int>& prices = state::Configs().continuePrices;
  return prices.empty() ? 0 : prices[std::clamp(continueNumber - 1, 0, int(prices.size()) - 1)];
}

}  // namespace

REGISTER_CLASS(UIContinuePopup);

void UIContinuePopup::Reflect(Type<UIContinuePopup>& type) {
  type.Base<ContinueDialog>()
      .Property("Title", &UIContinuePopup::Title)
      .Property("Content", &UIContinuePopup::Content)
      .Property("DiamondsContinuePrice", &UIContinuePopup::DiamondsContinuePrice)
      .Property("WarningMessageID", &UIContinuePopup::WarningMessageID)
      .Field("PopupAnimation", &UIContinuePopup::PopupAnimation)
      .Field("FlarePivot", &UIContinuePopup::FlarePivot)
      .Field("CoverNormal", &UIContinuePopup::CoverNormal)
      .Field("cooldownImage", &UIContinuePopup::cooldownImage)
      .Method("OnBtnClickDiamondsContinue", &UIContinuePopup::OnBtnClickDiamondsContinue);
}

void UIContinuePopup::OnShow(const Values& args) {
  ContinueDialog::OnShow(args);
  remaining = MaxTimeCooldown = state::Configs().continueCountDown;
  numContinue = args.empty() ? 0 : args[0].As<int>();
  Set(DiamondsContinuePrice, PriceOf(numContinue));
  SwitchCover(true);
  ShowCooldown(1);
}

void UIContinuePopup::OnShowComplete() {
  ContinueDialog::OnShowComplete();
  if (IsCounting()) StartCooldownNormal();
}

void UIContinuePopup::OnHide() {
  ContinueDialog::OnHide();
  // The face goes out as it came in: the ring full and the flare at its start.
  remaining = MaxTimeCooldown;
  ShowCooldown(1);
}

void UIContinuePopup::OnHideComplete() {
  ContinueDialog::OnHideComplete();
  SwitchCover(false);
}

void UIContinuePopup::SwitchCover(bool on) {
  CoverNormal->alpha = on ? 1 : 0;
  CoverNormal->interactable = CoverNormal->blocksInput = on;
}

Routine UIContinuePopup::AnimationShow() {
  PopupAnimation->place.scale = {};
  Tween::Scale(PopupAnimation, {1, 1}, animTime).SetEase(Ease::OutBack);
  co_await Seconds(animTime);
}

Routine UIContinuePopup::AnimationHide() {
  // The alpha drops at once and one frame passes, so there is no fade.
  UpdateAlpha(0);
  co_await NextFrame();
}

void UIContinuePopup::StartCooldownNormal() { RunCooldown(1, MaxTimeCooldown); }

void UIContinuePopup::Rush() {
  const float fill = cooldownImage->fillAmount;
  if (fill < kLeastFill) return TimeUp();
  // With a countdown of 3 and the ring at 0.5, 1.5 seconds are left; a rush goes on from about
  // 0.17 with 0.5 seconds, at the same speed. Near the end the two floors hold, so the tween never
  // gets a zero or negative length.
  RunCooldown(std::max(fill - 1 / MaxTimeCooldown, kLeastFill), std::max(remaining - 1, kShortestCountdown));
}

void UIContinuePopup::RunCooldown(float fill, float seconds) {
  // The old tween must go first, or its steps would still write the ring and its end would call
  // TimeUp.
  StopCountdown();
  const auto show = [this, fill, seconds](float done) {
    remaining = seconds * (1 - done);
    ShowCooldown(fill * (1 - done));
  };
  show(0);
  cooldownSequence =
      Tween::Progress(this, seconds, show).SetEase(Ease::Linear).OnComplete({this, [this] { TimeUp(); }});
}

void UIContinuePopup::ShowCooldown(float fill) {
  cooldownImage->fillAmount = fill;
  FlarePivot->place.rotation = 360 * (1 - fill);
}

void UIContinuePopup::OnBtnClickDiamondsContinue() {
  if (!IsCounting()) return;
  if (player::Record().ruby < DiamondsContinuePrice) {
    ShowMessage(kTooFewDiamondsText, 1.5f);
    // A failed payment starts the countdown again from a full ring.
    return StartCooldownNormal();
  }
  player::PlayerDataService::Instance()->SetPlayerRubyPlus(-DiamondsContinuePrice);
  Accept({Gameplay::ContinueType::Diamonds});
}

Values UIContinuePopup::VideoAnswer() const { return {Gameplay::ContinueType::VideoAds}; }

}  // namespace tessaly::gameplay
