/*
 * Places a tile-sized panel over a lane and runs a countdown whose end gives the run up. OnCreated
 * must come first, since it sets the tile's size and the countdown's length that OnShow uses. The
 * time used is kept in currentTimeCooldown, outside the routine, so a rush just adds to it and a
 * countdown that was stopped goes on from where it stood.
 */
#include "gameplay/dialogs/ui_new_continue_popup.h"

#include "core/localization/localization_manager.h"
#include "gameplay/board/board_metrics.h"
#include "gameplay/run/gameplay.h"
#include "platform/host/screen.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"
#include "ui/widgets/rect_transform_extensions.h"

namespace tessaly::gameplay {
namespace {

/// A tile in the design frame, and the gap between two lanes, which is not scaled.
constexpr float NOTE_WIDTH = kTileWidth - 4, NOTE_HEIGHT = kRowHeight, PADDING = 4;
/// The rushes that use up the whole countdown.
constexpr float numRush = 10;

}  // namespace

REGISTER_CLASS(ImageFill);
REGISTER_CLASS(UINewContinuePopup);

void ImageFill::SetFill(float value) {
  if (value == img->fillAmount) return;
  fill = value;
  img->fillAmount = fill;
}

void UINewContinuePopup::Reflect(Type<UINewContinuePopup>& type) {
  type.Base<ContinueDialog>()
      .Field("contRect", &UINewContinuePopup::contRect)
      .Field("imageFill", &UINewContinuePopup::imageFill);
}

void UINewContinuePopup::OnCreated() {
  const Node& rootRect = *ui::UIHost::Instance()->uiRootRect;
  // If the root is 1.5 times as wide as the design frame, a tile becomes 1.5 times as wide; its
  // height follows a ratio of its own.
  wRatio = ui::RectTransformExtensions::GetWidth(rootRect) / Screen::kDesignSize.x;
  hRatio = ui::RectTransformExtensions::GetHeight(rootRect) / Screen::kDesignSize.y;
  realTileWidth = NOTE_WIDTH * wRatio;
  realTileHeight = NOTE_HEIGHT * hRatio;
  ui::RectTransformExtensions::SetSizeDelta(*contRect, {realTileWidth, realTileHeight});
  maxTimeCooldown = state::Configs().continueCountDown;
}

void UINewContinuePopup::OnShow(const Values& args) {
  ContinueDialog::OnShow(args);
  rushTimeAddition = maxTimeCooldown / numRush;
  // Zeroed before the routine starts, which would otherwise go on from the last showing.
  currentTimeCooldown = 0;
  ResumeCountdown();
  ReadArguments(args);
}

void UINewContinuePopup::ReadArguments(const Values& args) {
  if (args.size() >= 3 && args[0].Is<int>() && args[1].Is<float>() && args[2].Is<int>()) {
    numContinue = args[2].As<int>();
    return PlaceOver(args[0].As<int>(), args[1].As<float>());
  }
  Log::Error("Error parameter new continue: {}", args.size());
  numContinue = Gameplay::instance ? Gameplay::instance->numContinue : 0;
  PlaceOver(0, 0);
}

void UINewContinuePopup::PlaceOver(int lane, float screenY) {
  if (lane < 0 || lane >= kColumns) lane = 0;
  // The height becomes a share of the screen: 500 of 2000 gives 0.25 of the root's height. A share
  // that isn't between 0 and 1 is replaced by 0.25, and so is the 0 that ReadArguments falls back
  // on.
  const float share = screenY / Screen::Size().y;
  const float rootHeight = ui::RectTransformExtensions::GetHeight(*ui::UIHost::Instance()->uiRootRect);
  contRect->place.position = {(realTileWidth + PADDING) * float(lane),
                              (share > 0 && share < 1 ? share : 0.25f) * rootHeight - realTileHeight / 2};
}

// With a countdown of 3 seconds this adds 0.3; the routine takes it in on its next frame.
void UINewContinuePopup::Rush() { currentTimeCooldown += rushTimeAddition; }

void UINewContinuePopup::ResumeCountdown() {
  StopCountdown();
  countdownCor = RunRoutine(this, CountDownTimer());
}

Routine UINewContinuePopup::CountDownTimer() {
  // Its first step only looks: a countdown that is already used up ends at once.
  while (currentTimeCooldown < maxTimeCooldown) {
    co_await NextFrame();
    currentTimeCooldown += Time::Delta();
    imageFill->SetFill(InverseLerp(0, maxTimeCooldown, currentTimeCooldown));
  }
  TimeUp();
}

void UINewContinuePopup::SetMessage(int textId) {
  WarningMessageText->SetText(core::LocalizationManager::GetTextByID(textId));
}

}  // namespace tessaly::gameplay
