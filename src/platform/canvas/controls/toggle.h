// Switches, check boxes and tabs.
#pragma once

#include "platform/canvas/controls/control.h"

namespace tessaly {

class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
 public:
  static void Reflect(Type<ToggleGroup>& type);

  /// Empty when none is on.
  Ref<Toggle> ActiveToggle() const;

  /// Whether the toggle that is on may be switched off, leaving none.
  bool allowSwitchOff = false;

 private:
  friend class Toggle;

  std::vector<Ref<Toggle>> toggles;
};

class Toggle : public Control {
 public:
  static void Reflect(Type<Toggle>& type);

  bool IsOn() const { return isOn; }
  /// Raises `onValueChanged` on a change, after the toggle of the group that this switches off has raised its own.
  void SetOn(bool on) { Set(on, true); }
  void SetOnWithoutNotify(bool on) { Set(on, false); }
  void SetGroup(const Ref<ToggleGroup>& newGroup);

  WiredEvent<bool> onValueChanged;

  /// Active only while the toggle is on, and only while it is off.
  Ref<Node> onNode, offNode;
  /// Slides from the left edge of its parent to the right one.
  Ref<Node> knob;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;

 private:
  void OnClick(const Pointer&) override { SetOn(!isOn); }
  void Set(bool on, bool notify);
  void Show();
  void MoveKnob(float fraction);

  bool isOn = false;
  Ref<ToggleGroup> group;
};

}  // namespace tessaly
