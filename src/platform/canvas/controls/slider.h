// A value on a horizontal track. When it is not interactable it serves as a progress bar.
#pragma once

#include "platform/canvas/controls/control.h"

namespace tessaly {

class Slider : public Control, public DragHandler {
 public:
  static void Reflect(Type<Slider>& type);

  Slider() { transition = Transition::None; }

  float GetValue() const { return value; }
  /// Holds the value in the range, and raises `onValueChanged` on a change.
  void SetValue(float wanted);
  void SetValueWithoutNotify(float wanted);
  float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }

  WiredEvent<float> onValueChanged;

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  /// Each follows the value across the width of its own parent: the fill by its right edge, the handle by its pivot.
  Ref<Node> fill, handle;

 private:
  void OnEnabled() override { Show(); }
  void OnLateFrame() override { Show(); }
  void OnClick(const Pointer& pointer) override { Follow(pointer); }
  bool TakesDrag(const Pointer& pointer) const override;
  void OnBeginDrag(const Pointer& pointer) override { Follow(pointer); }
  void OnDrag(const Pointer& pointer) override { Follow(pointer); }
  void Follow(const Pointer& pointer);
  void Show();

  float value = 0;
};

}  // namespace tessaly
