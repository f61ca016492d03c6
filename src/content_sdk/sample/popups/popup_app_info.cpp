#include "content_sdk/sample/popups/popup_app_info.h"

#include <algorithm>

#include "content_sdk/lumo_sdk.h"
#include "content_sdk/sample/common/demo_shared_data.h"
#include "content_sdk/sample/common/sample_steps.h"
#include "platform/base/text.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/templates.h"

namespace tessaly::content_sdk::sample {

REGISTER_CLASS(ItemKeyValue);

void ItemKeyValue::Reflect(Type<ItemKeyValue>& type) {
  type.Field("txtKey", &ItemKeyValue::txtKey)
      .Field("txtValue", &ItemKeyValue::txtValue)
      .Field("valueHolder", &ItemKeyValue::valueHolder)
      .Field("btnEdit", &ItemKeyValue::btnEdit)
      .Field("dropdown", &ItemKeyValue::dropdown)
      .Field("imgValue", &ItemKeyValue::imgValue)
      .Method("OnClick_Edit", &ItemKeyValue::OnClick_Edit);
}

void ItemKeyValue::OnStarted() {
  dropdown->onValueChanged.Add(this, [this](int index) {
    if (size_t(index) < dropdown->Options().size()) OnValueChanged.Raise(dropdown->SelectedText());
  });
}

void ItemKeyValue::Value(std::string_view value) {
  valueHolder->SetActive(true);
  dropdown->GetNode().SetActive(false);
  txtValue->SetText(value);
}

void ItemKeyValue::IsEditable(bool editable) {
  btnEdit->SetActive(editable);
  dropdown->interactable = editable;
  imgValue->color = editable ? Color::White() : Color{0.5f, 0.5f, 0.5f, 1};
}

void ItemKeyValue::DropdownValues(std::vector<std::string> values) {
  valueHolder->SetActive(false);
  dropdown->GetNode().SetActive(true);
  dropdown->SetOptions(std::move(values));
}

void ItemKeyValue::SelectDropdownValue(const std::string& value) {
  const std::vector<std::string>& options = dropdown->Options();
  const auto found = std::ranges::find(options, value);
  if (found != options.end()) dropdown->SetValue(int(found - options.begin()));
}

REGISTER_CLASS(Popup_AppInfo);

void Popup_AppInfo::Reflect(Type<Popup_AppInfo>& type) {
  type.Base<ScenePopup>()
      .Field("content", &Popup_AppInfo::content)
      .Field("itemRef", &Popup_AppInfo::itemRef)
      .Field("popupInputText", &Popup_AppInfo::popupInputText)
      .Field("popupCountry", &Popup_AppInfo::popupCountry);
}

void Popup_AppInfo::Show() {
  ScenePopup::Show();
  DestroyRows(items);
  const Ref<LumoSDK> sdk = LumoSDK::Instance();
  Create("SDK Version", false, LumoVersion::VERSION);
  Create("Locale", false, sdk->Locale());
  Create("Location(from IP)", false, DemoSharedData::Location());
  Create("CDN Provider", false, sdk->CDNProvider());
  Create("Engine WebRequest", false, BoolText(sdk->IsUseEngineDownloader()));
}

Ref<ItemKeyValue> Popup_AppInfo::Create(std::string_view key, bool editable, const std::optional<std::string>& value) {
  const Ref<ItemKeyValue> row = AddRow(itemRef, content, items);
  row->Key(key);
  row->IsEditable(editable);
  if (value) row->Value(*value);
  return row;
}

void Popup_AppInfo::EditWith(const Ref<Popup_InputValue>& editor, ItemKeyValue& row, Edited callback) {
  row.IsEditable(true);
  row.OnModifyValue.Add(this, [this, editor, callback](ItemKeyValue& edited) {
    const Ref<Popup_InputValue> popup = Clone(editor, GetNode().Parent());
    popup->SetValue(edited.Value());
    popup->OnValueChanged.Add(&edited, [&edited, callback](const Value& value) {
      edited.Value(value.ToText());
      callback(value.ToText());
    });
  });
}

}  // namespace tessaly::content_sdk::sample
