// Keeps content clear of a notch: any screen whose safe area is smaller than itself has one.
#pragma once

#include "platform/scene/component.h"

namespace tessaly::ui {

NAMED_ENUM(NotchScreenOrientaton, Landscape, Portrait);

namespace NotchScreenUtils {

bool IsNotchScreen(NotchScreenOrientaton screenOrientaton);
/// The safe area's size in screen pixels.
Vec2 GetAreaSafe();

}  // namespace NotchScreenUtils

/// Draws a stretched node of a canvas in from the edges when it starts.
class DetectNotchScreen : public Component {
 public:
  static void Reflect(Type<DetectNotchScreen>& type);

  NotchScreenOrientaton GameOrientation = NotchScreenOrientaton::Portrait;

 private:
  void OnStarted() override;
};

/// Shifts a node of the game world on a notched screen when it starts.
class ChangePositionOnNotchScreen : public Component {
 public:
  static void Reflect(Type<ChangePositionOnNotchScreen>& type);

  Vec2 PosOffset{};
  NotchScreenOrientaton GameOrientation = NotchScreenOrientaton::Portrait;

 private:
  void OnStarted() override;
};

}  // namespace tessaly::ui
