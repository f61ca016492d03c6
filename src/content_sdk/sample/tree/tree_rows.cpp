/*
 * Classifies JSON values into typed records, and shows a node's kind, key and value in rows of the
 * tree. A record's kind is worked out from its value at creation, and a JSON row picks its icon by
 * such a kind. The rows work through the hooks of their base class: a new key rewrites the label,
 * while selection switches the highlight and, on JSON rows, the action button.
 */
#include "content_sdk/sample/tree/tree_rows.h"

#include <array>

#include "platform/base/text.h"
#include "platform/data/json.h"
#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk::sample {

namespace {

constexpr int kShownValueLength = 30;

// Tests one kind after another, so whatever is left over counts as a number. A null counts as an
// object, which keeps it from being plain and from having a value text.
DataType TypeOf(const Value& node) {
  if (node.IsNone() || node.Peek<ValueMap>()) return DataType::Object;
  if (node.Peek<Values>()) return DataType::Array;
  if (node.Peek<bool>()) return DataType::Boolean;
  return node.Peek<std::string>() ? DataType::String : DataType::Number;
}

}  // namespace

JsonNodeData JsonNodeData::Create(std::string key, Value node) {
  // The kind has to be read before the next line moves `node` away.
  const DataType type = TypeOf(node);
  return {std::move(key), std::move(node), type};
}

REGISTER_CLASS(TreeViewItem_Simple);

void TreeViewItem_Simple::Reflect(Type<TreeViewItem_Simple>& type) {
  type.Base<TreeViewItem>()
      .Field("txtName", &TreeViewItem_Simple::txtName)
      .Field("imgSelected", &TreeViewItem_Simple::imgSelected);
}

void TreeViewItem_Simple::Highlight(bool on) {
  if (imgSelected) imgSelected->SetActive(on);
}

REGISTER_CLASS(TreeViewItem_Json);

void TreeViewItem_Json::Reflect(Type<TreeViewItem_Json>& type) {
  type.Base<TreeViewItem>()
      .Field("sprObject", &TreeViewItem_Json::sprObject)
      .Field("sprArray", &TreeViewItem_Json::sprArray)
      .Field("sprBoolean", &TreeViewItem_Json::sprBoolean)
      .Field("sprNumber", &TreeViewItem_Json::sprNumber)
      .Field("sprString", &TreeViewItem_Json::sprString)
      .Field("imgIcon", &TreeViewItem_Json::imgIcon)
      .Field("txtKey", &TreeViewItem_Json::txtKey)
      .Field("txtValue", &TreeViewItem_Json::txtValue)
      .Field("imgSelected", &TreeViewItem_Json::imgSelected)
      .Field("btnAction", &TreeViewItem_Json::btnAction);
}

void TreeViewItem_Json::OnAwake() {
  TreeViewItem::OnAwake();
  txtValue->SetText("");
  // The label's parent stays hidden until `SetValue` shows it, so a row without a value has no
  // empty value box.
  txtValue->GetNode().Parent()->SetActive(false);
  btnAction->GetNode().SetActive(false);
  btnAction->onClick.Add(this, [this] { ActionEvent.Raise(); });
}

void TreeViewItem_Json::SetType(DataType kind) {
  const std::array icons{sprObject, sprArray, sprBoolean, sprNumber};
  dataType = kind;
  // Relies on the order of `DataType`: the first four kinds index the array, and `String`, which
  // is 4, falls through to its own sprite.
  imgIcon->sprite = size_t(kind) < icons.size() ? icons[size_t(kind)] : sprString;
}

void TreeViewItem_Json::SetValue(std::string text) {
  value = std::move(text);
  // Only the label is cut to 30 UTF-16 units; `value` keeps the full text for `GetValue`.
  txtValue->SetText(Utf16Prefix(value, kShownValueLength));
  txtValue->GetNode().Parent()->SetActive(true);
}

void TreeViewItem_Json::SetSuffix(std::string text) {
  suffix = std::move(text);
  OnKeyChanged();
}

void TreeViewItem_Json::Highlight(bool on) {
  if (imgSelected) imgSelected->SetActive(on);
  btnAction->GetNode().SetActive(on && !value.empty());
}

}  // namespace tessaly::content_sdk::sample
