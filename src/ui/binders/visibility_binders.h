// Binders that switch the nodes or buttons which their template lists:
//
//     <VisibleBinder value="IsLocked" enableOnTrue="#Lock" disableOnTrue="#Play #Stars"/>
#pragma once

#include "platform/canvas/controls/control.h"
#include "ui/binding/binder_base.h"

namespace tessaly::ui {

using Nodes = std::vector<Ref<Node>>;

/// Skips the nodes that are gone.
void SetAllActive(const Nodes& nodes, bool active);

class VisibleBinder : public BinderBase {
 public:
  static void Reflect(Type<VisibleBinder>& type);

  void OnUpdateValue(bool condition);

  BindingField value{"bool"};
  Nodes enableOnTrue, disableOnTrue;

 private:
  void OnBind() override { Bind(value, &VisibleBinder::OnUpdateValue); }
};

/// True stands for a float above 0.
class VisibleWithFloatGreaterBinder : public VisibleBinder {
 public:
  VisibleWithFloatGreaterBinder() { value.label = "float"; }

 private:
  void OnBind() override { Bind(value, &VisibleWithFloatGreaterBinder::OnUpdateNumber); }
  void OnUpdateNumber(float number) { OnUpdateValue(number > 0); }
};

/// True stands for a `std::vector<int>` whose element `arrayId` is above `keyValue`.
class VisibleWithIntFromArrayGreaterBinder : public VisibleBinder {
 public:
  static void Reflect(Type<VisibleWithIntFromArrayGreaterBinder>& type);

  VisibleWithIntFromArrayGreaterBinder() { value.label = "Int Array"; }

  int arrayId = 0;
  int keyValue = 0;

 private:
  void OnBind() override { Bind(value, &VisibleWithIntFromArrayGreaterBinder::OnUpdateArray); }
  void OnUpdateArray(const Value& array);
};

/// Makes controls interactable or not.
class EnableBinder : public BinderBase {
 public:
  static void Reflect(Type<EnableBinder>& type);

  void OnUpdateValue(bool condition);

  BindingField value{"bool"};
  std::vector<Ref<Control>> enableOnTrue, disableOnTrue;

 private:
  void OnBind() override { Bind(value, &EnableBinder::OnUpdateValue); }
};

/// Of its nodes, only the one at the bound index is active.
class EnableObjectIntBinder : public BinderBase {
 public:
  static void Reflect(Type<EnableObjectIntBinder>& type);

  void OnUpdateValue(int index);

  BindingField value{"Int"};
  Nodes enableOnInt;

 private:
  void OnBind() override { Bind(value, &EnableObjectIntBinder::OnUpdateValue); }
};

struct StatusVisible {
  static void Reflect(Type<StatusVisible>& type);

  Nodes enable, disable;
};

/// Applies the status at the bound index, and touches no node that this status does not name.
class VisibleWithStatusBinder : public BinderBase {
 public:
  static void Reflect(Type<VisibleWithStatusBinder>& type);

  void OnUpdateValue(int index);

  BindingField value{"int"};
  std::vector<StatusVisible> Status;

 private:
  void OnBind() override { Bind(value, &VisibleWithStatusBinder::OnUpdateValue); }
};

}  // namespace tessaly::ui
