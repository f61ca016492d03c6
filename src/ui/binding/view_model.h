// The state of a screen, a dialog or a panel, which the binders of its template show. docs/ui.md has an example.
#pragma once

#include "platform/scene/component.h"
#include "ui/binding/observable.h"

namespace tessaly::ui {

/// Every member of the `Reflect` table can be bound. Change a data member with `Set`, and report a computed one by
/// name.
class ViewModelBehaviour : public Component, public IObservable {
 public:
  static void Reflect(Type<ViewModelBehaviour>&) {}

  /// Stores `value` in a data member of this view model and pushes it to the binders, changed or not.
  template <class T>
  void Set(T& member, std::type_identity_t<T> value) {
    member = std::move(value);
    ReportMemberAt(&member);
  }

  /// Reads the member and pushes it to its binders. Without any, nothing is read.
  void OnPropertyChanged(std::string_view propertyName);
  void OnPropertyChanged(std::source_location setter = std::source_location::current()) override;

  void NotifyPropertyChanged(std::string_view key, const Value& value) override;
  void SubscribeAction(std::string_view propertyName, ChangeHandler updateAction) override;
  void UnSubscribeAction(std::string_view propertyName, const ChangeHandler& updateAction) override;
  void SetValue(std::string_view propertyName, const Value& value) override;

  /// Adds the members of a model's class to those that `NotifyModelChange` pushes.
  void SubcriptObjectAction(const Object& model);
  /// Pushes every member of a model; null pushes nothing.
  void NotifyModelChange(const Object* model);
  /// The subscribed member that holds this very model now, or null.
  const Member* IsBindingTo(const Object& modelInstance) const;

  Node& Recttransform() const { return GetNode(); }

  /// The plain name of the function that `place` lies in.
  static std::string GetCaller(std::source_location place = std::source_location::current());

 private:
  void ReportMemberAt(const void* address);

  Subscriptions subscriptions;
  std::vector<const Member*> notifyableMembers;
};

}  // namespace tessaly::ui
