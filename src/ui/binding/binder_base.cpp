/*
 * Connects a binder's fields to the view model of the nearest data context and checks that the
 * members they name exist. Init leads to OnBind once, unless it is forced. Subscribing, writing
 * and list access all reach the view model through GetViewModel, which finds the context and
 * caches it. Verify takes another path: it collects the binding fields by reflection and looks
 * each name up in the class that the context offers.
 */
#include "ui/binding/binder_base.h"

#include "ui/binding/observable_model.h"

namespace tessaly::ui {

void BinderBase::Init(bool forceInit) {
  if (CheckInit(forceInit)) OnBind();
}

// The exchange sets the flag and returns its old value: the first call gives true, later ones
// false unless forced. It stands first so that a forced call sets the flag as well.
bool BinderBase::CheckInit(bool forceInit) { return !std::exchange(isInit, true) || forceInit; }

Ref<DataContext> BinderBase::FindDataContext() {
  // Only a context that was found is kept. Without one, the next call searches again.
  if (!mDataContext) mDataContext = GetNode().GetInParents<DataContext>();
  return mDataContext;
}

Ref<ViewModelBehaviour> BinderBase::GetViewModel() {
  return FindDataContext() ? mDataContext->GetViewModel() : nullptr;
}

void BinderBase::SubscribeOnChangedEvent(BindingField& field, const ChangeHandler& onChanged) {
  // The handler is kept in the field even when there is no view model to subscribe to.
  field.UpdateAction.Add(onChanged);
  RegisterViewModel(field.member, onChanged);
}

void BinderBase::UnSubscribeOnChangedEvent(BindingField& field, const ChangeHandler& onChanged) {
  field.UpdateAction.Remove(onChanged);
  UnRegisterViewModel(field.member, onChanged);
}

void BinderBase::RegisterViewModel(std::string_view propertyName, const ChangeHandler& updateAction) {
  const Ref<ViewModelBehaviour> viewModel = GetViewModel();
  // A view model implies that mDataContext is set, which the next line relies on. A field without
  // a member name subscribes to nothing.
  if (!viewModel || propertyName.empty()) return;
  // If the context's model is observable, the handler is subscribed there as well as on the view
  // model, and so hears a change of that name from either.
  if (auto* model = dynamic_cast<ObservableModel*>(mDataContext->Model().get())) {
    model->SubscribeAction(propertyName, updateAction);
  }
  viewModel->SubscribeAction(propertyName, updateAction);
}

void BinderBase::UnRegisterViewModel(std::string_view propertyName, const ChangeHandler& updateAction) {
  if (const Ref<ViewModelBehaviour> viewModel = GetViewModel())
    viewModel->UnSubscribeAction(propertyName, updateAction);
}

void BinderBase::SetValue(std::string_view memberName, const Value& value) {
  const Ref<ViewModelBehaviour> viewModel = GetViewModel();
  // A disabled binder writes nothing, and neither does one without a view model.
  if (viewModel && IsEnabled()) viewModel->SetValue(memberName, value);
}

IObservaleCollection& BinderBase::BoundList(const BindingField& field) {
  const Ref<ViewModelBehaviour> viewModel = GetViewModel();
  // The result is a reference, so there is no way to return "no list", and both failures throw.
  if (!viewModel) throw Error("{} has no view model", ClassName());
  IObservaleCollection* list = ReflectUtils::GetList(*viewModel, field.member);
  if (!list) throw Error("{} has no observable list \"{}\"", viewModel->ClassName(), field.member);
  return *list;
}

const Class* BinderBase::OfferedClass() {
  const Ref<ViewModelBehaviour> viewModel = GetViewModel();
  if (!viewModel || mDataContext->GetType() == ContextType::NONE) return nullptr;
  // Here the members come from the view model's own class. For the remaining context types they
  // come from the class declared for the property that the context points to.
  if (mDataContext->GetType() == ContextType::MONO_BEHAVIOR) return &Class::Of(*viewModel);
  return ReflectUtils::DeclaredClass(mDataContext->GetPropertyInfo());
}

std::vector<std::string> BinderBase::GetMembers(const MemberKinds& memberTypes) {
  return ReflectUtils::GetAllMembers(OfferedClass(), memberTypes);
}

MemberInfo BinderBase::GetMemberInfo(std::string_view memberName, const MemberKinds& memberTypes) {
  return ReflectUtils::GetMemberInfo(OfferedClass(), memberName, memberTypes);
}

std::vector<BindingField*> BinderBase::GetBindingFields() {
  std::vector<BindingField*> fields;
  for (const Member& member : MyType().Members()) {
    // The type has to match exactly, so containers of binding fields are not found, and a binder
    // that has one must check it in its own Verify.
    if (member.IsField() && *member.shape().type == typeid(BindingField)) {
      fields.push_back(static_cast<BindingField*>(member.Address(*this)));
    }
  }
  return fields;
}

void BinderBase::Verify() {
  // The first field that fails throws, and the ones after it are not checked.
  for (const BindingField* field : GetBindingFields()) VerifyField(*field);
}

void BinderBase::VerifyField(const BindingField& field) {
  // A field that the template leaves empty is valid.
  if (field.member.empty()) return;
  // A class is offered only when there is a view model, so GetViewModel can be dereferenced below.
  const Class* offered = OfferedClass();
  if (!offered) throw Error("{} has no context for \"{}\"", ClassName(), field.member);
  // The binders of a model hear the view model's own members too.
  if (offered->FindMember(field.member) || Class::Of(*GetViewModel()).FindMember(field.member)) return;
  throw Error("{} binds \"{}\", which {} does not have", ClassName(), field.member, offered->Name());
}

}  // namespace tessaly::ui
