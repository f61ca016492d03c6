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

/// Between two lanes.
constexpr float PADDING = 4;
/// The rushes that use up the whole countdown.
constexpr float numRush = 10;

}  // namespace

REGISTER_CLASS(ImageFill);
REGISTER_CLASS(UINewContinuePopup);

void UINewContinuePopup::Reflect(Type<UINewContinuePopup>& type) {
  type.Base<ContinueDialog>()
      .Field("contRect", &UINewContinuePopup::contRect)
      .Field("imageFill", &UINewContinuePopup::imageFill);
}

void UINewContinuePopup::OnShow(const Values& args) {
  ContinueDialog::OnShow(args);
  ReadArguments(args);
  maxTimeCooldown = state::Configs().continueCountDown;
  currentTimeCooldown = 0;
  imageFill->SetFill(0);
  ResumeCountdown();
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
  const float share = screenY / Screen::Size().y;
  const Node& rootRect = *ui::UIHost::Instance()->uiRootRect;
  const Vec2 root{ui::RectTransformExtensions::GetWidth(rootRect), ui::RectTransformExtensions::GetHeight(rootRect)};
  const Vec2 size = Vec2(kTileWidth - PADDING, kRowHeight) * (root / Screen::kDesignSize);
  ui::RectTransformExtensions::SetSizeDelta(*contRect, size);
  contRect->place.position = {(size.x + PADDING) * float(lane),
                              (share > 0 && share < 1 ? share : 0.25f) * root.y - size.y / 2};
}

void UINewContinuePopup::Rush() { currentTimeCooldown += maxTimeCooldown / numRush; }

void UINewContinuePopup::ResumeCountdown() {
  StopCountdown();
  countdownCor = RunRoutine(this, CountDownTimer());
}

Routine UINewContinuePopup::CountDownTimer() {
  do {
    co_await NextFrame();
    currentTimeCooldown += Time::Delta();
    imageFill->SetFill(InverseLerp(0, maxTimeCooldown, currentTimeCooldown));
  } while (currentTimeCooldown < maxTimeCooldown);
  TimeUp();
}

void UINewContinuePopup::SetMessage(int textId) {
  WarningMessageText->SetText(core::LocalizationManager::GetTextByID(textId));
}

}  // namespace tessaly::gameplay
