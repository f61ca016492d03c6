// Joins the binders at and below its node to a view model.
//
//     <DataContext/>                        the members of the nearest view model
//     <DataContext propertyName="Song"/>    also those of the model that its member "Song" holds
#pragma once

#include "ui/binding/view_model.h"

namespace tessaly::ui {

NAMED_ENUM(ContextType, NONE, MONO_BEHAVIOR, PROPERTY);

/// It binds when its node is first active; changes reported before then are not shown.
class DataContext : public Component {
 public:
  static void Reflect(Type<DataContext>& table);

  /// Pushes a model again to every view that holds it.
  static void NotifyObjectChange(const Object& modelInstance);

  /// As the template says, or else by whether there is a `propertyName`.
  ContextType GetType() const;
  /// The linked one, or else the nearest at or above this node.
  Ref<ViewModelBehaviour> GetViewModel() const;
  /// The view model's member that holds the model, or null.
  const Member* GetPropertyInfo() const;
  /// The model that was there when the context bound, or the shared default of its class.
  const std::shared_ptr<Object>& Model() const { return model; }

  void Init();
  /// Initialises this context's binders, active or not, in tree order.
  void RegisterBindingMessage(bool forceReinit);
  /// Leaves the context bound to nothing.
  void Clear();
  /// Throws when the context cannot bind. It works on a sleeping template.
  void Verify() const;

  std::optional<ContextType> type;
  Ref<ViewModelBehaviour> viewModel;
  std::string propertyName;

 private:
  void OnCreated() override;
  void OnModelChanged(const Object& changed);

  std::shared_ptr<Object> model;
};

}  // namespace tessaly::ui
