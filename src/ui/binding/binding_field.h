// One bound slot of a binder. A template fills it with the name of a member: <TextBinder text="Title"/>.
#pragma once

#include "ui/binding/observable.h"

namespace tessaly::ui {

struct BindingField {
  explicit BindingField(std::string label = "", bool nullable = false)
      : label(std::move(label)), isNullable(nullable) {}

  /// What the slot takes, for people: "Text", "bool".
  std::string label;
  /// Empty for a slot that is not bound.
  std::string member;
  bool isNullable;
  /// The handlers that the binder subscribed through this slot.
  Event<const Value&> UpdateAction;

  friend void ParseInto(BindingField& field, std::string_view text) { field.member = text; }
};

/// Texts for the log and for template tools.
namespace BindingDefine {
constexpr std::string_view FEATURE_COMING_SOON = "Comming soon...!";
constexpr std::string_view NO_BINDER_REGISTERED = "There is no binder was registered for on property [{0}] changed";
constexpr std::string_view SELECT_MEMBER = "Select member...";
constexpr std::string_view FIND_CONTEXT_AUTO = "(Find Data Context automatically)";
constexpr std::string_view FIND_CONTEXT = "Find Data Context";
constexpr std::string_view NO_CONTEXT_TYPE = "There are no context has been selected";
}  // namespace BindingDefine

}  // namespace tessaly::ui
