/*
 * Follows one finger through press, exit, enter and release, and turns that into a press depth.
 * The pointer methods only set flags; OnFrame moves the depth, SetDepth turns it into a tint, and
 * Affect reads it to shrink the drawing. A click counts only after the release that recorded its
 * finger.
 */
#include "platform/canvas/controls/control.h"

#include <algorithm>

#include "platform/canvas/pointer/hit_test.h"

namespace tessaly {
namespace {

constexpr float kSinkSeconds = 0.05f;
constexpr float kRiseSeconds = 0.16f;
constexpr float kShrink = 0.07f;
/// In design units, so that a wide row gives way no more than a small button does.
constexpr float kLargestShrink = 24;
constexpr float kPressedBrightness = 0.8f;
constexpr float kUnusableAlpha = 0.4f;

}  // namespace

void Control::Reflect(Type<Control>& type) {
  type.Field("interactable", &Control::interactable)
      .Field("transition", &Control::transition)
      .Field("targetGraphic", &Control::targetGraphic);
}

bool Control::IsUsable() const { return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetNode()); }

void Control::Affect(DrawState& state) const {
  if (transition != Transition::None && !interactable) state.alpha *= kUnusableAlpha;
  if (transition != Transition::Press || depth == 0) return;
  const Rect rect = GetNode().LocalRect();
  // A side of 200 shrinks by the full 0.07, but one of 1000 by 24 / 1000 = 0.024. The 1 prevents
  // division by zero.
  const float shrink = depth * std::min(kShrink, kLargestShrink / std::max({rect.Width(), rect.Height(), 1.f}));
  // The offset makes up for scaling about the origin, so the centre stays in place.
  state.toPixels = state.toPixels * Affine::From(rect.Center() * shrink, 0, Vec2(1 - shrink));
}

void Control::OnPointerDown(const Pointer& pointer) {
  // While one finger holds the control, others are ignored.
  if (finger || !IsUsable()) return;
  finger = pointer.id;
  over = sinking = true;
}

void Control::OnPointerExit(const Pointer& pointer) {
  if (finger == pointer.id) over = false;
}

void Control::OnPointerEnter(const Pointer& pointer) {
  if (finger == pointer.id) over = true;
}

void Control::OnPointerUp(const Pointer& pointer) {
  // Another finger's release clears the record but leaves the holding finger in charge.
  liftedFinger = finger == pointer.id ? std::exchange(finger, std::nullopt) : std::nullopt;
}

void Control::OnPointerClick(const Pointer& pointer) {
  // Checked again, since the control may have become unusable since the press.
  if (liftedFinger == pointer.id && IsUsable()) OnClick(pointer);
}

void Control::OnFrame() {
  const float seconds = Time::UnscaledDelta();
  if (sinking || IsPressed()) {
    // A full press takes 0.05 seconds, three frames at 60 a second; the way back takes 0.16.
    SetDepth(depth + seconds / kSinkSeconds);
    sinking = depth < 1;
  } else if (depth > 0) {
    SetDepth(depth - seconds / kRiseSeconds);
  }
}

void Control::OnDisabled() {
  // With the finger forgotten, its later release cannot produce a click.
  finger.reset();
  sinking = false;
  if (depth > 0) SetDepth(0);
}

void Control::SetDepth(float value) {
  depth = Clamp01(value);
  Graphic* graphic = targetGraphic ? targetGraphic.Get() : GetNode().TryGet<Graphic>();
  // At depth 0.5 the brightness is 0.9.
  const float brightness = transition == Transition::None ? 1 : Lerp(1.f, kPressedBrightness, depth);
  if (graphic) graphic->tint = {brightness, brightness, brightness, 1};
}

}  // namespace tessaly
