#include "ui/widgets/notch_screen.h"

#include "platform/canvas/canvas.h"
#include "platform/host/screen.h"

namespace tessaly::ui {

REGISTER_CLASS(DetectNotchScreen);
REGISTER_CLASS(ChangePositionOnNotchScreen);

bool NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton screenOrientaton) {
  const int axis = screenOrientaton == NotchScreenOrientaton::Portrait ? 1 : 0;
  return GetAreaSafe()[axis] < Screen::Size()[axis];
}

Vec2 NotchScreenUtils::GetAreaSafe() { return Screen::SafeArea().Size(); }

void DetectNotchScreen::Reflect(Type<DetectNotchScreen>& type) {
  type.Field("GameOrientation", &DetectNotchScreen::GameOrientation);
}

void DetectNotchScreen::OnStarted() {
  Node& node = GetNode();
  const bool portrait = GameOrientation == NotchScreenOrientaton::Portrait;
  const Vec2 safe = NotchScreenUtils::GetAreaSafe();
  const Vec2 lost = Screen::Size() - safe;
  const float side = lost.x * 0.5f;
  const float top = portrait ? lost.y * 0.25f : 0;
  Log::Info("{} ::areaSafe:: ({:.1f}, {:.1f})", node.Name(), safe.x, safe.y);
  Log::Info("{} ::screenSize:: ({:.1f}, {:.1f})", node.Name(), Screen::Size().x, Screen::Size().y);
  Log::Info("Margin: {}:{}:{}:{}", top, portrait ? top : lost.y, side, side);
  if (!Canvas::Of(node)) return;

  // The screen's pixels are taken as canvas units.
  if (portrait) {
    node.place.position.y = top * -0.375f;
    node.place.sizeDelta.y = top * -1.25f;
  } else {
    node.place.position.x = 0;
    node.place.sizeDelta.x = -2 * side;
  }
}

void ChangePositionOnNotchScreen::Reflect(Type<ChangePositionOnNotchScreen>& type) {
  type.Field("PosOffset", &ChangePositionOnNotchScreen::PosOffset)
      .Field("GameOrientation", &ChangePositionOnNotchScreen::GameOrientation);
}

void ChangePositionOnNotchScreen::OnStarted() {
  if (!NotchScreenUtils::IsNotchScreen(GameOrientation)) return;
  if (Canvas::Of(GetNode())) return Log::Warning("\"{}\" is on a canvas: use DetectNotchScreen", GetNode().Name());
  GetNode().place.position += PosOffset;
}

}  // namespace tessaly::ui
