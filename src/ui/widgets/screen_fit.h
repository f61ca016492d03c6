// Components that adapt one thing to the screen's aspect (its width over its height), once. Layouts are made for 9:16.
#pragma once

#include "platform/scene/component.h"

namespace tessaly::ui {

/// Sets the side padding of the grid on its node when it is enabled, and then disables itself.
class GridComponentPaddingByScreen : public Component {
 public:
  static void Reflect(Type<GridComponentPaddingByScreen>& type);

 private:
  void OnEnabled() override;
  Vec2 Padding() const;

  /// Ratios are (width, height) and ascend; paddings are (left, right).
  Vec2 defaultRatio{9, 19.5f}, midRatio{9, 16}, maxRatio{3, 4};
  Vec2 defaultPadding{}, midPadding{}, maxPadding{};
  /// When off, the default padding grows with the aspect.
  bool useLerp = true;
};

/// Makes the canvas on its node match the height on wide screens, and lean to the width on tall ones.
class CanvasScalerHelper : public Component {
 public:
  static float roundFloatUp(float number, int multiply);

 private:
  void OnCreated() override;
};

class AutoScaleByScreen : public Component {
 public:
  static void Reflect(Type<AutoScaleByScreen>& type);

 private:
  void OnCreated() override;

  bool scaleX = true;
  bool scaleY = true;
};

/// Enlarges its node on a screen that is taller than the default, and removes itself on any other.
class RectTransformResizeByScreen : public Component {
 public:
  static void Reflect(Type<RectTransformResizeByScreen>& type);

 private:
  void OnStarted() override;

  Vec2 defaultScreenSize{9, 16};
  bool scaleX = false;
  bool scaleY = false;
  float scalePercentApply = 0.9f;
};

/// Sizes a panel around a label when a template's wiring asks for it.
class TextScaleParentSize : public Component {
 public:
  static void Reflect(Type<TextScaleParentSize>& type);

  void ScaleParentByTextSize();

 private:
  Ref<Node> sourceRect, parentNodeToScale;
  float HoriSpace = 10;
  float VertiSpace = 10;
};

/// Lifts the canvas on its node above the rest of the interface.
class DropdownCanvas : public Component {
 public:
  static void Reflect(Type<DropdownCanvas>& type);

 private:
  void OnCreated() override;

  std::string sortingLayerName = "UIOverlay";
};

}  // namespace tessaly::ui
