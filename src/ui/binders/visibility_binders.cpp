/*
 * Switches lists of nodes or controls by a bound value. The VisibleBinder family reduces its value
 * to a condition and passes it to VisibleBinder::OnUpdateValue, which sets one list to it and the
 * other to its opposite. The binders that take an index pick one entry of their list instead.
 * Empty references in the lists are skipped.
 */
#include "ui/binders/visibility_binders.h"

namespace tessaly::ui {
namespace {

void SetAllInteractable(const std::vector<Ref<Control>>& controls, bool interactable) {
  for (const Ref<Control>& control : controls) {
    if (control) control->interactable = interactable;
  }
}

}  // namespace

REGISTER_CLASS(VisibleBinder);
REGISTER_CLASS(VisibleWithFloatGreaterBinder);
REGISTER_CLASS(VisibleWithIntFromArrayGreaterBinder);
REGISTER_CLASS(EnableBinder);
REGISTER_CLASS(EnableObjectIntBinder);
REGISTER_CLASS(VisibleWithStatusBinder);

void SetAllActive(const Nodes& nodes, bool active) {
  for (const Ref<Node>& node : nodes) {
    if (node) node->SetActive(active);
  }
}

void VisibleBinder::Reflect(Type<VisibleBinder>& type) {
  type.Base<BinderBase>()
      .Field("value", &VisibleBinder::value)
      .Field("enableOnTrue", &VisibleBinder::enableOnTrue)
      .Field("disableOnTrue", &VisibleBinder::disableOnTrue);
}

void VisibleBinder::OnUpdateValue(bool condition) {
  SetAllActive(enableOnTrue, condition);
  // This list comes second, so a node named in both lists ends up as this line sets it.
  SetAllActive(disableOnTrue, !condition);
}

void VisibleWithIntFromArrayGreaterBinder::Reflect(Type<VisibleWithIntFromArrayGreaterBinder>& type) {
  // Naming VisibleBinder as the base brings in its value and its two node lists.
  type.Base<VisibleBinder>()
      .Field("arrayId", &VisibleWithIntFromArrayGreaterBinder::arrayId)
      .Field("keyValue", &VisibleWithIntFromArrayGreaterBinder::keyValue);
}

void VisibleWithIntFromArrayGreaterBinder::OnUpdateArray(const Value& array) {
  const auto* numbers = array.Peek<std::vector<int>>();
  // A negative arrayId turns into a huge size_t and fails the range test. A value of another type
  // or an array that is too short leaves the nodes as they were. With arrayId 1 and keyValue 3,
  // {5, 4} gives 4 > 3, so true.
  if (numbers && size_t(arrayId) < numbers->size()) OnUpdateValue((*numbers)[arrayId] > keyValue);
}

void EnableBinder::Reflect(Type<EnableBinder>& type) {
  type.Base<BinderBase>()
      .Field("value", &EnableBinder::value)
      .Field("enableOnTrue", &EnableBinder::enableOnTrue)
      .Field("disableOnTrue", &EnableBinder::disableOnTrue);
}

void EnableBinder::OnUpdateValue(bool condition) {
  SetAllInteractable(enableOnTrue, condition);
  SetAllInteractable(disableOnTrue, !condition);
}

void EnableObjectIntBinder::Reflect(Type<EnableObjectIntBinder>& type) {
  type.Base<BinderBase>()
      .Field("value", &EnableObjectIntBinder::value)
      .Field("enableOnInt", &EnableObjectIntBinder::enableOnInt);
}

void EnableObjectIntBinder::OnUpdateValue(int index) {
  // An index outside the list, such as -1, matches no entry and turns every node off.
  for (int i = 0; i < std::ssize(enableOnInt); ++i) {
    if (enableOnInt[i]) enableOnInt[i]->SetActive(i == index);
  }
}

void StatusVisible::Reflect(Type<StatusVisible>& type) {
  type.Field("enable", &StatusVisible::enable).Field("disable", &StatusVisible::disable);
}

void VisibleWithStatusBinder::Reflect(Type<VisibleWithStatusBinder>& type) {
  type.Base<BinderBase>()
      .Field("value", &VisibleWithStatusBinder::value)
      .Field("statuses", &VisibleWithStatusBinder::Status);
}

void VisibleWithStatusBinder::OnUpdateValue(int index) {
  // The cast makes a negative index fail this test too, and the nodes then keep their state.
  if (size_t(index) >= Status.size()) return Log::Info("Status is not exist: {}", index);
  SetAllActive(Status[index].enable, true);
  // Disabling comes last, so a node in both lists of a status ends up inactive.
  SetAllActive(Status[index].disable, false);
}

}  // namespace tessaly::ui
