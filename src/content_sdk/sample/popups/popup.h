// The kinds of popup in the sample app: those that stay in the scene, and those that are made for one use.
/// A popup that stays in the scene, shown and hidden with its node.
#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/canvas/controls/input_field.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace tessaly::content_sdk::sample {

class ScenePopup : public Component {
 public:
  static void Reflect(Type<ScenePopup>& type);

  void Show() { GetNode().SetActive(true); }
  void Hide() { GetNode().SetActive(false); }
  void OnClick_Close() { Hide(); }
};

/// A popup that is open from `Show` until `Close`, which destroys it.
class Popup : public Component {
 public:
  void Show();
  void Close();

 private:
  virtual void OnShow() {}
  virtual void OnClose() {}
};

/// The node under which a `Popup` opens, so that the newest draws on top.
class PopupNode : public Component {
 public:
  void Add(const Ref<Popup>& popup);
  void Remove(const Ref<Popup>& popup) { std::erase(popups, popup); }

  static inline Ref<PopupNode> Default;

 private:
  void OnCreated() override { Default = this; }

  std::vector<Ref<Popup>> popups;
};

/// A popup that asks for one value, and then destroys itself.
class Popup_InputValue : public Component {
 public:
  virtual void SetValue(const Value&) {}
  void Close() { GetNode().Destroy(); }

  Event<const Value&> OnValueChanged;

 protected:
  void Deliver(const Value& value);
};

class Popup_InputText : public Popup_InputValue {
 public:
  static void Reflect(Type<Popup_InputText>& type);

  void SetValue(const Value& value) override { ipfValue->SetText(value.ToText()); }
  void OnClick_Ok() { Deliver(ipfValue->Text()); }
  void OnClick_Cancel() { Close(); }

 private:
  // Set by the template.
  Ref<InputField> ipfValue;
};

}  // namespace tessaly::content_sdk::sample
