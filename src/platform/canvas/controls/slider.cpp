/*
 * Turns clicks and drags on a track into a value held in a range, and shows that value by moving
 * the anchors of the fill and the handle.
 */
#include "platform/canvas/controls/slider.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

REGISTER_CLASS(Slider);

void Slider::Reflect(Type<Slider>& type) {
  type.Base<Control>()
      .Field("value", &Slider::value)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("fill", &Slider::fill)
      .Field("handle", &Slider::handle)
      .Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::SetValue(float wanted) {
  const float before = value;
  SetValueWithoutNotify(wanted);
  if (value != before) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float wanted) {
  // The limits are applied after rounding and win over it: with a maximum of 2.5, a wanted 2.6
  // rounds to 3 and ends as 2.5.
  value = std::max(minValue, std::min(wholeNumbers ? std::round(wanted) : wanted, maxValue));
  Show();
}

// A mostly vertical drag is declined.
bool Slider::TakesDrag(const Pointer& pointer) const {
  return interactable && std::abs(pointer.delta.x) >= std::abs(pointer.delta.y);
}

void Slider::Follow(const Pointer& pointer) {
  if (!IsUsable()) return;
  // The handle's anchors are fractions of its parent, so the pointer is measured there too. At 50
  // on a track from -100 to 100, a range of 0 to 10 gives 7.5.
  const Node& track = handle ? *handle->Parent() : GetNode();
  const Rect rect = track.LocalRect();
  SetValue(Lerp(minValue, maxValue, InverseLerp(rect.min.x, rect.max.x, pointer.PositionIn(track).x)));
}

void Slider::Show() {
  if (fill) fill->place.anchorMax.x = NormalizedValue();
  if (handle) handle->place.anchorMin.x = handle->place.anchorMax.x = NormalizedValue();
}

}  // namespace tessaly
