// The view model of one list item. Its template has <DataContext propertyName="DataInstance"/>.
#pragma once

#include "ui/binding/observable_model.h"
#include "ui/binding/view_model.h"

namespace tessaly::ui {

/// What a list binder knows of an item's view.
class IModule {
 public:
  virtual Value OriginalData() const = 0;
  /// Throws unless the value is none or a model of the item's class.
  virtual void SetOriginalData(const Value& data) = 0;
  virtual ViewModelBehaviour& VM() = 0;

 protected:
  ~IModule() = default;
};

/// It starts with a default model, so `DataInstance` is null only after null was set.
template <std::derived_from<Object> T>
class UIHostModule : public ViewModelBehaviour, public IModule {
 public:
  static void Reflect(Type<UIHostModule>& type) {
    type.template Base<ViewModelBehaviour>().Property("DataInstance", &UIHostModule::DataInstance,
                                                      &UIHostModule::SetDataInstance);
  }

  const std::shared_ptr<T>& DataInstance() const { return dataInstance; }

  /// Pushes all the members of the model, also when it is the one already shown. Override it to do more for a new row.
  virtual void SetDataInstance(std::shared_ptr<T> model) {
    dataInstance = model;
    NotifyModelChange(model.get());
  }

  Value OriginalData() const override { return dataInstance; }
  void SetOriginalData(const Value& data) override { SetDataInstance(data.As<std::shared_ptr<T>>()); }
  ViewModelBehaviour& VM() override { return *this; }

 private:
  std::shared_ptr<T> dataInstance = std::make_shared<T>();
};

}  // namespace tessaly::ui
