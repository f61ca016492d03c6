// A choice among texts, which opens as a list over everything else.
#pragma once

#include "platform/canvas/controls/toggle.h"
#include "platform/canvas/label.h"

namespace tessaly {

class Dropdown : public Control {
 public:
  static void Reflect(Type<Dropdown>& type);

  const std::vector<std::string>& Options() const { return options; }
  /// Keeps the chosen position where it can, and raises nothing.
  void SetOptions(std::vector<std::string> texts);

  int GetValue() const { return value; }
  /// Holds the position within the options, and raises `onValueChanged` on a change.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  /// Empty when there are no options.
  std::string SelectedText() const;

  bool IsOpen() const { return popup && popup->IsActive(); }
  void Open();
  void Close();

  WiredEvent<int> onValueChanged;

 private:
  void OnEnabled() override { SetValueWithoutNotify(value); }
  void OnDisabled() override;
  void OnClick(const Pointer&) override { Open(); }
  void AddRow(int index);
  void PlacePanel();

  std::vector<std::string> options;
  int value = 0;
  Ref<Label> caption;
  /// Active while the list is open; `panel` is the list's box inside it.
  Ref<Node> popup, panel;
  /// The inactive original of the rows, inside a stack. Its first label shows the option.
  Ref<Toggle> item;
  float maxHeight = 640;
  std::vector<Ref<Node>> rows;
};

}  // namespace tessaly
