/*
 * Binds a part of the node tree to a view model and, where `propertyName` names one, to the model
 * that one of its members holds. `OnCreated` finds the view model, `Init` takes the model and
 * follows its member, and `RegisterBindingMessage` then starts the binders. A model's own change
 * comes in through `NotifyObjectChange`, which raises it on the shared `contextsList`; a listening
 * context passes it on if its view model is bound to that model.
 */
#include "ui/binding/data_context.h"

#include "ui/binding/binder_base.h"
#include "ui/binding/observable_model.h"
#include "ui/binding/reflect_utils.h"

namespace tessaly::ui {
namespace {

/// The contexts that hold a model. As listeners they leave when destroyed, also in the middle of a walk.
Event<const Object&> contextsList;

}  // namespace

REGISTER_CLASS(DataContext);

void DataContext::Reflect(Type<DataContext>& table) {
  table.Field("type", &DataContext::type)
      .Field("viewModel", &DataContext::viewModel)
      .Field("propertyName", &DataContext::propertyName);
}

void DataContext::NotifyObjectChange(const Object& modelInstance) { contextsList.Raise(modelInstance); }

ContextType DataContext::GetType() const {
  return type.value_or(propertyName.empty() ? ContextType::MONO_BEHAVIOR : ContextType::PROPERTY);
}

Ref<ViewModelBehaviour> DataContext::GetViewModel() const {
  // NONE has to end the search here: after `Clear` the link is null, and a look up the tree could
  // bind the context again.
  return viewModel || type == ContextType::NONE ? viewModel : GetNode().GetInParents<ViewModelBehaviour>();
}

const Member* DataContext::GetPropertyInfo() const {
  const Ref<ViewModelBehaviour> owner = GetViewModel();
  return owner ? Class::Of(*owner).FindMember(propertyName) : nullptr;
}

void DataContext::OnCreated() {
  viewModel = GetViewModel();
  if (!viewModel) return;
  Init();
  if (dynamic_cast<ObservableModel*>(model.get())) contextsList.Add(this, &DataContext::OnModelChanged);
  RegisterBindingMessage(false);
}

void DataContext::Init() {
  const Member* property = GetPropertyInfo();
  if (!property || !property->objectClass) return;
  ViewModelBehaviour& owner = *GetViewModel();
  model = property->Get(owner).As<std::shared_ptr<Object>>();
  // A null member borrows the shared default, because a null model would return below before
  // subscribing, and a model assigned later would go unnoticed.
  if (!model && GetType() == ContextType::PROPERTY)
    model = ReflectUtils::GetCachedTypeInstance(property->objectClass());
  if (!model) return;
  owner.SubcriptObjectAction(*model);
  owner.SubscribeAction(propertyName,
                        {&owner, [&owner](const Value& next) { owner.NotifyModelChange(next.GetObject()); }});
}

void DataContext::RegisterBindingMessage(bool forceReinit) {
  for (const Ref<BinderBase>& binder : GetNode().GetAllInChildren<BinderBase>(Search::All)) {
    // Binders under a nested context belong to that one and are left to it.
    if (binder && binder->FindDataContext() == this) Guarded("Binding", [&] { binder->Init(forceReinit); });
  }
}

void DataContext::OnModelChanged(const Object& changed) {
  // Each listening context hears of every reported model, hence the test. It asks the view model,
  // because `model` stays the one from binding time.
  if (viewModel && viewModel->IsBindingTo(changed)) viewModel->NotifyModelChange(&changed);
}

void DataContext::Clear() {
  type = ContextType::NONE;
  viewModel = nullptr;
  propertyName.clear();
}

void DataContext::Verify() const {
  if (!GetViewModel()) throw Error("The context has no view model");
  if (GetType() != ContextType::PROPERTY) return;
  const Member* property = GetPropertyInfo();
  if (!property || !property->objectClass) {
    throw Error("{} has no member \"{}\" that holds a model", GetViewModel()->ClassName(), propertyName);
  }
  // The run-time class of a model is looked up in the registry.
  if (const std::unique_ptr<Object> sample = property->objectClass().Create()) Class::Of(*sample);
}

}  // namespace tessaly::ui
