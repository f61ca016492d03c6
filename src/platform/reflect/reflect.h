// One table for each class serves JSON, tab-separated tables, templates, copying, bindings and console commands.
//
//     static void Reflect(Type<Shop>& type) {
//       type.Base<Dialog>().Field("price", &Shop::price).Property("CanPay", &Shop::CanPay).Method("Buy", &Shop::Buy);
//     }
//     REGISTER_CLASS(Shop);  // In the .cpp file; only for objects that are made or looked into at run time.
#pragma once

#include <cstring>

#include "platform/reflect/class.h"

#define REGISTER_CLASS(T) REGISTER_CLASS_AS(T, #T)
/// For a class whose plain name another folder uses too.
#define REGISTER_CLASS_AS(T, name) \
  [[maybe_unused]] static const bool kRegistered##T = ::tessaly::Class::Register(name, typeid(T), ::tessaly::ClassOf<T>)

namespace tessaly {
namespace detail {

template <class Pointer>
ErasedPointer Erase(Pointer pointer) {
  static_assert(sizeof pointer <= sizeof(ErasedPointer) && std::is_trivially_copyable_v<Pointer>);
  ErasedPointer erased{};
  if constexpr (!std::is_empty_v<Pointer>) std::memcpy(erased.data(), &pointer, sizeof pointer);
  return erased;
}

template <class Pointer>
Pointer Restore(const ErasedPointer& erased) {
  Pointer pointer{};
  if constexpr (!std::is_empty_v<Pointer>) std::memcpy(&pointer, erased.data(), sizeof pointer);
  return pointer;
}

template <class Result, class... Parameters>
struct Signature {};
template <class Result, class... Parameters>
Signature<Result, Parameters...> SignatureOf(Result (*)(Parameters...));
template <class Result, class Owner, class... Parameters>
Signature<Result, Parameters...> SignatureOf(Result (Owner::*)(Parameters...));
template <class Result, class Owner, class... Parameters>
Signature<Result, Parameters...> SignatureOf(Result (Owner::*)(Parameters...) const);

/// The type in which a parameter or a getter's result is boxed.
template <class T>
using Boxed = std::conditional_t<std::is_same_v<std::decay_t<T>, std::string_view>, std::string, std::decay_t<T>>;

/// The class whose table a class without a `Reflect` of its own inherits.
template <class Base>
Base* ReflectedBase(void (*)(Type<Base>&));

}  // namespace detail

/// The builder that a class's static `Reflect` receives. A class that adds nothing to its base needs no `Reflect`.
template <class T>
class Type {
 public:
  /// Takes over the table of a base class. `Component` and `Object` have none.
  template <class B>
  Type& Base() {
    target.Inherit(ClassOf<B>(), [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); });
    return *this;
  }

  /// A stored member. In a table, fields are the columns in order.
  template <class F, class Owner>
  Type& Field(std::string_view name, F Owner::*field) {
    AddData(name, field).stored = true;
    return *this;
  }

  template <class F, class Owner>
  Type& Field(std::string_view name, F Owner::*field, const Member::Options& options) {
    Field(name, field).target.members.back().options = options;
    return *this;
  }

  /// A member that is not stored: a data member, a getter, or a lambda that takes the object and captures nothing.
  template <class Getter>
  Type& Property(std::string_view name, Getter getter) {
    if constexpr (std::is_member_object_pointer_v<Getter>) {
      AddData(name, getter);
    } else {
      Member& member = AddMember<detail::Boxed<std::invoke_result_t<Getter, T&>>>(name);
      member.reader = detail::Erase(getter);
      member.read = [](void* self, const ErasedPointer& reader) {
        return Value(std::invoke(detail::Restore<Getter>(reader), *static_cast<T*>(self)));
      };
    }
    return *this;
  }

  template <class Getter, class Setter>
  Type& Property(std::string_view name, Getter getter, Setter setter) {
    Member& member = Property(name, getter).target.members.back();
    member.writer = detail::Erase(setter);
    member.write = [](void* self, const ErasedPointer& writer, const Value& value) {
      using Held = detail::Boxed<std::invoke_result_t<Getter, T&>>;
      std::invoke(detail::Restore<Setter>(writer), *static_cast<T*>(self), value.As<Held>());
    };
    return *this;
  }

  template <class Function>
  Type& Method(std::string_view name, Function function) {
    return AddMethod(name, function, nullptr, decltype(detail::SignatureOf(function)){});
  }

  template <class Function>
  Type& Method(std::string_view name, Function function, const tessaly::Method::Help& help) {
    return AddMethod(name, function, &help, decltype(detail::SignatureOf(function)){});
  }

  /// A fact about the class as a whole.
  Type& Attribute(std::string_view name, Value value) {
    target.attributes.emplace_back(name, std::move(value));
    return *this;
  }

 private:
  friend const Class& ClassOf<T>();

  explicit Type(Class& target) : target(target) {
    target.type = &typeid(T);
    if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>) {
      target.create = [] { return std::unique_ptr<Object>(static_cast<Object*>(std::make_unique<T>().release())); };
    }
    if constexpr (Reflected<T>) {
      T::Reflect(*this);
    } else if constexpr (requires { detail::ReflectedBase(&T::Reflect); }) {
      Base<std::remove_pointer_t<decltype(detail::ReflectedBase(&T::Reflect))>>();
    }
  }

  template <class F>
  Member& AddMember(std::string_view name) {
    Member& member = target.AddMember(name, ShapeOf<F>);
    if constexpr (SharedObject<F>) member.objectClass = ClassOf<typename F::element_type>;
    return member;
  }

  template <class F, class Owner>
  Member& AddData(std::string_view name, F Owner::*field) {
    Member& member = AddMember<F>(name);
    member.reader = detail::Erase(field);
    member.locate = [](void* self, const ErasedPointer& reader) -> void* {
      return &(static_cast<T*>(self)->*detail::Restore<F Owner::*>(reader));
    };
    return member;
  }

  template <class Function, class Result, class... Parameters>
  Type& AddMethod(std::string_view name, Function function, const tessaly::Method::Help* help,
                  detail::Signature<Result, Parameters...>) {
    tessaly::Method& method = target.AddMethod(name, {&ShapeOf<detail::Boxed<Parameters>>()...}, help);
    method.isStatic = std::is_pointer_v<Function>;
    method.hasResult = !std::is_void_v<Result>;
    method.function = detail::Erase(function);
    method.call = [](void* self, const ErasedPointer& erased, const Value* arguments) {
      return Call<Function, Result, detail::Boxed<Parameters>...>(static_cast<T*>(self),
                                                                  detail::Restore<Function>(erased), arguments,
                                                                  std::index_sequence_for<Parameters...>{});
    };
    return *this;
  }

  template <class Function, class Result, class... Parameters, size_t... kIndex>
  static Value Call([[maybe_unused]] T* self, Function function, [[maybe_unused]] const Value* arguments,
                    std::index_sequence<kIndex...>) {
    const auto call = [&]() -> Result {
      if constexpr (std::is_pointer_v<Function>) {
        return function(arguments[kIndex].template As<Parameters>()...);
      } else {
        return (self->*function)(arguments[kIndex].template As<Parameters>()...);
      }
    };
    if constexpr (std::is_void_v<Result>) {
      call();
      return {};
    } else {
      return call();
    }
  }

  Class& target;
};

template <class T>
const Class& ClassOf() {
  static Class table;
  [[maybe_unused]] static const Type<T> built(table);
  return table;
}

}  // namespace tessaly
