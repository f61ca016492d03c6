// The two kinds of tree row, and the record of one JSON node.
#pragma once

#include <string>

#include "content_sdk/sample/tree/tree_view.h"
#include "platform/base/event.h"
#include "platform/canvas/controls/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "platform/graphics/sprite.h"
#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk::sample {

enum class DataType { Object, Array, Boolean, Number, String };

struct JsonNodeData {
  static JsonNodeData Create(std::string key, Value node);

  /// A string, number or boolean.
  bool IsPlain() const { return type != DataType::Object && type != DataType::Array; }
  /// Empty unless the node is plain.
  std::string ValueText() const { return IsPlain() ? node.ToText() : ""; }

  std::string key;  ///< The member's name, or the element's index.
  Value node;
  DataType type = DataType::Object;
  bool isElement = false;  ///< It stands for an element of an array, whose own node it does not hold.
};

class TreeViewItem_Simple : public TreeViewItem {
 public:
  static void Reflect(Type<TreeViewItem_Simple>& type);

  const std::string& Name() const { return name; }
  void SetName(std::string value) { txtName->SetText(name = std::move(value)); }

 private:
  void OnKeyChanged() override { txtName->SetText(Key()); }
  void OnSelected() override { Highlight(true); }
  void OnDeselected() override { Highlight(false); }
  void Highlight(bool on);

  // Set by the template.
  Ref<Label> txtName;
  Ref<Node> imgSelected;  ///< Optional.

  std::string name;
};

/// Shows a JSON node's kind, its key and the start of its value.
class TreeViewItem_Json : public TreeViewItem {
 public:
  static void Reflect(Type<TreeViewItem_Json>& type);

  DataType GetType() const { return dataType; }
  void SetType(DataType kind);
  const std::string& GetValue() const { return value; }
  void SetValue(std::string text);
  const std::string& Suffix() const { return suffix; }
  /// Follows the key in its label.
  void SetSuffix(std::string text);

  /// Raised by the button that a selected row with a value shows.
  Event<> ActionEvent;

 private:
  void OnAwake() override;
  void OnKeyChanged() override { txtKey->SetText(Key() + suffix); }
  void OnSelected() override { Highlight(true); }
  void OnDeselected() override { Highlight(false); }
  void Highlight(bool on);

  // Set by the template.
  std::shared_ptr<Sprite> sprObject, sprArray, sprBoolean, sprNumber, sprString;
  Ref<Image> imgIcon;
  Ref<Label> txtKey, txtValue;
  Ref<Node> imgSelected;  ///< Optional.
  Ref<Button> btnAction;

  std::string suffix;
  std::string value;
  DataType dataType = DataType::Object;
};

}  // namespace tessaly::content_sdk::sample
