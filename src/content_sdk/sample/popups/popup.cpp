#include "content_sdk/sample/popups/popup.h"

#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk::sample {

void ScenePopup::Reflect(Type<ScenePopup>& type) { type.Method("OnClick_Close", &ScenePopup::OnClick_Close); }

void Popup::Show() {
  if (PopupNode::Default) PopupNode::Default->Add(this);
  OnShow();
}

void Popup::Close() {
  if (PopupNode::Default) PopupNode::Default->Remove(this);
  OnClose();
  GetNode().Destroy();
}

REGISTER_CLASS(PopupNode);

void PopupNode::Add(const Ref<Popup>& popup) {
  popup->GetNode().SetParent(&GetNode());
  popups.push_back(popup);
}

void Popup_InputValue::Deliver(const Value& value) {
  OnValueChanged.Raise(value);
  Close();
}

REGISTER_CLASS(Popup_InputText);

void Popup_InputText::Reflect(Type<Popup_InputText>& type) {
  type.Field("ipfValue", &Popup_InputText::ipfValue)
      .Method("OnClick_Ok", &Popup_InputText::OnClick_Ok)
      .Method("OnClick_Cancel", &Popup_InputText::OnClick_Cancel);
}

}  // namespace tessaly::content_sdk::sample
