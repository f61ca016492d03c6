// What buttons, toggles, sliders and fields share: a usable flag, and a look for being pressed and for being unusable.
#pragma once

#include "platform/canvas/graphic.h"
#include "platform/canvas/pointer/pointer.h"

namespace tessaly {

/// `Press` shrinks and darkens under the finger, `Tint` only darkens; both fade a control that is not interactable.
NAMED_ENUM(Transition, None, Tint, Press);

/// The look changes only how the node is drawn, so it never fights a tween or moves the area that takes taps.
class Control : public Visual, public PressHandler {
 public:
  static void Reflect(Type<Control>& type);

  /// Enabled, interactable, and below no group that forbids it.
  bool IsUsable() const;
  bool IsPressed() const { return finger && over; }

  void Affect(DrawState& state) const override;

  bool interactable = true;
  Transition transition = Transition::Press;
  /// What darkens; by default the graphic of the control's own node.
  Ref<Graphic> targetGraphic;

 protected:
  /// A press and release by the same finger, while usable.
  virtual void OnClick(const Pointer&) {}

  void OnPointerDown(const Pointer& pointer) override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void OnPointerExit(const Pointer& pointer) override;
  void OnPointerEnter(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;
  void OnPointerClick(const Pointer& pointer) override;
  void SetDepth(float value);

  std::optional<int> finger;
  std::optional<int> liftedFinger;
  bool over = false;
  /// Keeps the look going down after a tap that was too short to be seen.
  bool sinking = false;
  /// From 0 at rest to 1 when fully pressed.
  float depth = 0;
};

}  // namespace tessaly
