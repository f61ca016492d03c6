// The skeleton from which a new binder is written. It shows nothing.
#pragma once

#include "ui/binding/binder_base.h"

namespace tessaly::ui {

/// Derive from `ElementBinder<Label>` instead to drive a component of the binder's own node through `Target()`.
class BinderTemplate : public BinderBase {
 public:
  static void Reflect(Type<BinderTemplate>& type) {
    type.Base<BinderBase>().Field("value", &BinderTemplate::yourValue);
  }

 private:
  void OnBind() override { Bind(yourValue, &BinderTemplate::OnUpdateValue); }
  /// Take an `int`, a `bool` or whatever the member is, in place of the `Value`.
  void OnUpdateValue(const Value&) {}

  BindingField yourValue{"Text"};
};

}  // namespace tessaly::ui
