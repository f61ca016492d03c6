/*
 * Moves values between reflected members and the binders subscribed to them. Outward, a change
 * comes in by member name, by address or as a whole model, is read through its `Member`, and
 * leaves through `Subscriptions::Notify`. Inward, a new value goes through `SetValue`.
 * `NotifyModelChange` pushes nothing until `SubcriptObjectAction` has listed the members of the
 * model's class.
 */
#include "ui/binding/view_model.h"

namespace tessaly::ui {

REGISTER_CLASS(ViewModelBehaviour);

void ViewModelBehaviour::OnPropertyChanged(std::string_view propertyName) {
  if (const Member* property = subscriptions.PropertyOf(propertyName)) {
    NotifyPropertyChanged(Subscriptions::Key(propertyName), property->Get(*this));
  }
}

void ViewModelBehaviour::OnPropertyChanged(std::source_location setter) {
  // Called from `SetDataInstance`, this reports `DataInstance`; a name without the prefix is used
  // whole.
  const std::string name = GetCaller(setter);
  OnPropertyChanged(name.starts_with("Set") ? name.substr(3) : name);
}

void ViewModelBehaviour::ReportMemberAt(const void* address) {
  for (const auto& [key, entry] : subscriptions.Entries()) {
    // A member without `locate` is passed over, so a computed one has to be reported by name.
    if (entry.property && entry.property->locate && entry.property->Address(*this) == address) {
      NotifyPropertyChanged(key, entry.property->Get(*this));
    }
  }
}

void ViewModelBehaviour::NotifyPropertyChanged(std::string_view key, const Value& value) {
  subscriptions.Notify(key, value);
}

void ViewModelBehaviour::SubscribeAction(std::string_view propertyName, ChangeHandler updateAction) {
  subscriptions.Add(*this, propertyName, std::move(updateAction));
}

void ViewModelBehaviour::UnSubscribeAction(std::string_view propertyName, const ChangeHandler& updateAction) {
  subscriptions.Remove(propertyName, updateAction);
}

void ViewModelBehaviour::SetValue(std::string_view propertyName, const Value& value) {
  const Member* property = subscriptions.PropertyOf(propertyName);
  if (!property) return;
  property->Set(*this, value);
  // A setter reports the change itself.
  if (!property->write) OnPropertyChanged(propertyName);
}

void ViewModelBehaviour::SubcriptObjectAction(const Object& model) {
  for (const Member& member : Class::Of(model).Members()) notifyableMembers.push_back(&member);
}

void ViewModelBehaviour::NotifyModelChange(const Object* model) {
  if (!model || notifyableMembers.empty()) return;
  const Instance instance(*model);
  // A binder may wake another context, which adds members, or may drop the model.
  const Ref<const Object> alive = model;
  // The index and the fresh `size()` keep the loop valid while a binder appends to the vector,
  // where an iterator could dangle.
  for (size_t i = 0; alive && i < notifyableMembers.size(); ++i) {
    const Member& member = *notifyableMembers[i];
    // The list can hold members of several classes, so the owner is checked before `Get` reads
    // from this object.
    if (subscriptions.Has(member.name) && instance.type->IsA(*member.owner)) {
      NotifyPropertyChanged(Subscriptions::Key(member.name), member.Get(instance));
    }
  }
}

const Member* ViewModelBehaviour::IsBindingTo(const Object& modelInstance) const {
  for (const auto& [name, entry] : subscriptions.Entries()) {
    const Member* property = entry.property;
    if (property && property->objectClass && property->Get(*this).GetObject() == &modelInstance) return property;
  }
  return nullptr;
}

std::string ViewModelBehaviour::GetCaller(std::source_location place) {
  const std::string_view signature = place.function_name();
  // For `void Shop::SetGold(int)` the cut at the bracket leaves `void Shop::SetGold`, and the text
  // after the last colon or space is `SetGold`.
  const std::string_view qualified = signature.substr(0, signature.find('('));
  return std::string(qualified.substr(qualified.find_last_of(": ") + 1));
}

}  // namespace tessaly::ui
