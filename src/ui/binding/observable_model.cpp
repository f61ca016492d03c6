/*
 * Gives plain models two ways to report. `OnPropertyChanged` sends the whole model through
 * `DataContext` to the views that hold it, while `NotifyPropertyChanged` reaches the handlers
 * subscribed by name.
 */
#include "ui/binding/observable_model.h"

#include "ui/base/ui_log.h"
#include "ui/binding/binding_field.h"
#include "ui/binding/data_context.h"

namespace tessaly::ui {

REGISTER_CLASS(ObservableModel);

void ObservableModel::OnPropertyChanged(std::source_location) { DataContext::NotifyObjectChange(*this); }

void ObservableModel::NotifyPropertyChanged(std::string_view key, const Value& value) {
  // The copied pointer keeps the subscribers alive if a handler drops the last reference to this
  // model.
  const std::shared_ptr<Subscriptions> subscribers = Subscribers();
  if (!subscribers->Notify(key, value)) {
    UILog::LogFormatWarning(BindingDefine::NO_BINDER_REGISTERED, key);
  }
}

void ObservableModel::SubscribeAction(std::string_view propertyName, ChangeHandler updateAction) {
  Subscribers()->Add(*this, propertyName, std::move(updateAction));
}

void ObservableModel::UnSubscribeAction(std::string_view propertyName, const ChangeHandler& updateAction) {
  Subscribers()->Remove(propertyName, updateAction);
}

void ObservableModel::SetValue(std::string_view propertyName, const Value& value) {
  const Member* property = Subscribers()->PropertyOf(propertyName);
  if (!property) return;
  property->Set(*this, value);
  // A setter reports the change itself.
  if (!property->write) OnPropertyChanged();
}

const std::shared_ptr<Subscriptions>& ObservableModel::Subscribers() {
  // `New` calls this on its source model, so the set exists before the pointer is copied and both
  // models then share it.
  if (!subscriptions) subscriptions = std::make_shared<Subscriptions>();
  return subscriptions;
}

}  // namespace tessaly::ui
