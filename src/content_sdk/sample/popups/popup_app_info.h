// The popup that tells what the sample app runs with, and its rows.
/// A key with a text or a choice of texts, and optionally a button to edit it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content_sdk/sample/popups/popup.h"
#include "platform/base/event.h"
#include "platform/canvas/controls/dropdown.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace tessaly::content_sdk::sample {

class ItemKeyValue : public Component {
 public:
  static void Reflect(Type<ItemKeyValue>& type);

  const std::string& Key() const { return txtKey->Text(); }
  void Key(std::string_view key) { txtKey->SetText(key); }
  const std::string& Value() const { return txtValue->Text(); }
  void Value(std::string_view value);
  void IsEditable(bool editable);
  void DropdownValues(std::vector<std::string> values);
  /// Changes nothing when no option has that text.
  void SelectDropdownValue(const std::string& value);
  void OnClick_Edit() { OnModifyValue.Raise(*this); }

  Event<const std::string&> OnValueChanged;
  Event<ItemKeyValue&> OnModifyValue;

 private:
  void OnStarted() override;

  // Set by the template.
  Ref<Label> txtKey, txtValue;
  Ref<Node> valueHolder, btnEdit;
  Ref<Dropdown> dropdown;
  Ref<Image> imgValue;
};

class Popup_AppInfo : public ScenePopup {
 public:
  using Edited = Callback<const std::string&>;

  static void Reflect(Type<Popup_AppInfo>& type);

  void Show();
  Ref<ItemKeyValue> Create(std::string_view key, bool editable, const std::optional<std::string>& value = {});
  /// These let the row's edit button ask for a text, or for a country.
  void Modify_Text(ItemKeyValue& row, Edited callback) { EditWith(popupInputText, row, std::move(callback)); }
  void Modify_Region(ItemKeyValue& row, Edited callback) { EditWith(popupCountry, row, std::move(callback)); }

 private:
  void OnCreated() override { itemRef->GetNode().SetActive(false); }
  void EditWith(const Ref<Popup_InputValue>& editor, ItemKeyValue& row, Edited callback);

  // Set by the template.
  Ref<Node> content;
  Ref<ItemKeyValue> itemRef;
  Ref<Popup_InputValue> popupInputText, popupCountry;

  std::vector<Ref<ItemKeyValue>> items;
};

}  // namespace tessaly::content_sdk::sample
