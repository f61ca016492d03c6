// The base of plain bindable models, such as the rows of a list. They are held by `std::shared_ptr`, compare by
// identity, and need a `Reflect` table and a `REGISTER_CLASS`.
#pragma once

#include "ui/binding/observable.h"

namespace tessaly::ui {

class ObservableModel : public Object, public IObservable {
 public:
  static void Reflect(Type<ObservableModel>&) {}

  /// Stores `value` in a data member of this model and reports the change.
  template <class T>
  void Set(T& member, std::type_identity_t<T> value) {
    member = std::move(value);
    OnPropertyChanged();
  }

  /// Every view that shows this model is pushed all of its members again, so one report covers any number of changes.
  /// Safe in a constructor.
  void OnPropertyChanged(std::source_location = std::source_location::current()) override;
  void OnPropertyChanged(std::string_view /*propertyName*/) { OnPropertyChanged(); }

  void NotifyPropertyChanged(std::string_view key, const Value& value) override;
  void SubscribeAction(std::string_view propertyName, ChangeHandler updateAction) override;
  void UnSubscribeAction(std::string_view propertyName, const ChangeHandler& updateAction) override;
  void SetValue(std::string_view propertyName, const Value& value) override;

  template <std::derived_from<ObservableModel> T>
  static std::shared_ptr<T> New() {
    return std::make_shared<T>();
  }

  /// A fresh model that shares the subscribers of `instance`.
  template <std::derived_from<ObservableModel> T>
  static std::shared_ptr<T> New(T& instance) {
    std::shared_ptr<T> model = New<T>();
    static_cast<ObservableModel&>(*model).subscriptions = static_cast<ObservableModel&>(instance).Subscribers();
    return model;
  }

 private:
  const std::shared_ptr<Subscriptions>& Subscribers();

  /// Made on first use, since most models never get a subscriber of their own.
  std::shared_ptr<Subscriptions> subscriptions;
};

}  // namespace tessaly::ui
