// The base of the components that show a member of a view model on their node. binders/binder_template.h is a
// skeleton to copy.
#pragma once

#include "ui/binding/binding_field.h"
#include "ui/binding/data_context.h"
#include "ui/binding/reflect_utils.h"

namespace tessaly::ui {

/// A binder belongs to the nearest `DataContext` at or above its node, unless its template links a `context`. That
/// context initialises it, whether the binder's own node is active or not.
class BinderBase : public Component {
 public:
  static void Reflect(Type<BinderBase>& type) { type.Field("context", &BinderBase::mDataContext); }

  /// Runs `OnBind` if `CheckInit` allows.
  virtual void Init(bool forceInit);
  /// True the first time, and afterwards only when forced.
  bool CheckInit(bool forceInit);
  /// Throws when a bound member, or anything else that the binder needs, is missing. It works on a sleeping template.
  virtual void Verify();

  Ref<DataContext> FindDataContext();
  Ref<ViewModelBehaviour> GetViewModel();

  void SubscribeOnChangedEvent(BindingField& field, const ChangeHandler& onChanged);
  void UnSubscribeOnChangedEvent(BindingField& field, const ChangeHandler& onChanged);
  void RegisterViewModel(std::string_view propertyName, const ChangeHandler& updateAction);
  void UnRegisterViewModel(std::string_view propertyName, const ChangeHandler& updateAction);
  /// Writes back to a member of the view model itself, while the binder is enabled.
  void SetValue(std::string_view memberName, const Value& value);

  /// For template tools: the members on offer in this binder's context, and its slots outside of lists.
  std::vector<std::string> GetMembers(const MemberKinds& memberTypes = {});
  MemberInfo GetMemberInfo(std::string_view memberName, const MemberKinds& memberTypes = {});
  std::vector<BindingField*> GetBindingFields();
  const Class& MyType() const { return Class::Of(*this); }

 protected:
  /// Call `Bind` here for each slot.
  virtual void OnBind() {}

  /// Subscribes a method that takes a `const Value&`, or the type that the member must have. A value of none is
  /// ignored, and one of another type fails that update.
  template <class Binder, class T>
  void Bind(BindingField& field, void (Binder::*update)(T)) {
    const auto deliver = [this, update](const Value& value) {
      if (!value.IsNone()) (static_cast<Binder*>(this)->*update)(value.As<std::decay_t<T>>());
    };
    SubscribeOnChangedEvent(field, {this, deliver});
  }

  /// The `ObservableList` that a slot names on the view model. Throws when there is none.
  IObservaleCollection& BoundList(const BindingField& field);

  /// Throws unless the context offers the slot's member.
  void VerifyField(const BindingField& field);

 private:
  const Class* OfferedClass();

  Ref<DataContext> mDataContext;
  bool isInit = false;
};

/// A binder that drives an `Element` on its own node.
template <class Element>
class ElementBinder : public BinderBase {
 public:
  void Verify() override {
    BinderBase::Verify();
    Target();
  }

 protected:
  /// Throws when the node has none.
  Element& Target() {
    if (!element && !(element = Get<Element>())) {
      throw Error("{} needs a {} on its node", ClassName(), TypeName(typeid(Element)));
    }
    return *element;
  }

 private:
  Ref<Element> element;
};

}  // namespace tessaly::ui
