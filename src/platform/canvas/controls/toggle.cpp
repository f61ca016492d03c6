/*
 * Switches a value on and off, shows it by nodes and a sliding knob, and lets a group hold one
 * toggle on at a time.
 */
#include "platform/canvas/controls/toggle.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

REGISTER_CLASS(ToggleGroup);
REGISTER_CLASS(Toggle);

void ToggleGroup::Reflect(Type<ToggleGroup>& type) { type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

Ref<Toggle> ToggleGroup::ActiveToggle() const {
  const auto on = std::ranges::find_if(toggles, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
  return on == toggles.end() ? nullptr : *on;
}

void Toggle::Reflect(Type<Toggle>& type) {
  type.Base<Control>()
      .Field("isOn", &Toggle::isOn)
      .Field("group", &Toggle::group)
      .Field("onNode", &Toggle::onNode)
      .Field("offNode", &Toggle::offNode)
      .Field("knob", &Toggle::knob)
      .Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::OnCreated() { SetGroup(group); }

void Toggle::OnEnabled() {
  Show();
  MoveKnob(1);
}

void Toggle::OnFrame() {
  constexpr float kKnobResponse = 22;  // Per second.
  Control::OnFrame();
  // The exponential makes the speed independent of the frame rate: two frames of 1/120 second move
  // the knob as far as one of 1/60.
  if (knob) MoveKnob(1 - std::exp(-kKnobResponse * Time::UnscaledDelta()));
}

void Toggle::SetGroup(const Ref<ToggleGroup>& newGroup) {
  // Also prevents a double entry when `OnCreated` joins the group that is already set.
  if (group) std::erase_if(group->toggles, [this](const Ref<Toggle>& toggle) { return !toggle || toggle == this; });
  group = newGroup;
  if (!group) return;
  // Sought before this toggle joins, or it could find itself. The newcomer stays on and the rival
  // goes off.
  const Ref<Toggle> rival = isOn ? group->ActiveToggle() : nullptr;
  group->toggles.emplace_back(this);
  if (rival) rival->SetOn(false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn) return;
  // Sought before `isOn` changes, for the same reason. `isOn` must then be set before the rival
  // goes off, since a group that forbids switching off lets the rival go because it finds this
  // toggle on.
  const Ref<Toggle> rival = on && group ? group->ActiveToggle() : nullptr;
  isOn = on;
  // `isOn` is already false here, so the search looks for another toggle that is on. Without one,
  // the change is undone and nothing is raised.
  if (!on && group && !group->allowSwitchOff && !group->ActiveToggle()) {
    isOn = true;
    return;
  }
  Show();
  if (rival) rival->Set(false, notify);
  if (notify) onValueChanged.Raise(isOn);
}

void Toggle::Show() {
  if (onNode) onNode->SetActive(isOn);
  if (offNode) offNode->SetActive(!isOn);
}

void Toggle::MoveKnob(float fraction) {
  if (!knob) return;
  Placement& place = knob->place;
  const float target = isOn ? 1 : 0;
  const float next = Lerp(place.anchorMin.x, target, fraction);
  place.anchorMin.x = place.anchorMax.x = std::abs(next - target) < 0.001f ? target : next;
}

}  // namespace tessaly
