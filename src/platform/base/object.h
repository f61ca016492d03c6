// Objects with a known end of life, and `Ref`, the pointer that notices it.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

namespace tessaly {

/// The base of nodes, components, shared models and anything else that owns callbacks or is reflected by its run-time
/// class. A copy is a new object: references to the original do not follow it.
class Object {
 public:
  Object() = default;
  Object(const Object&) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { EndLife(); }

  bool IsAlive() const { return *alive; }

  /// The name of the run-time class, without namespaces.
  std::string ClassName() const;
  virtual std::string ToString() const { return ClassName(); }

 protected:
  /// Empties every `Ref` to this object and drops what is tied to it, ahead of the freeing of its memory.
  void EndLife() { *alive = false; }

 private:
  template <class>
  friend class Ref;

  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// The C++ name of a type with its namespaces, and without them.
std::string FullTypeName(const std::type_info& type);
std::string TypeName(const std::type_info& type);

[[noreturn]] void ThrowEmptyRef(const char* user);

/// A non-owning pointer that reads as empty once its target is destroyed, and throws when used empty. `T` may be
/// incomplete where a `Ref` is only declared, copied or tested.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : target(object), alive(object ? static_cast<const Object*>(object)->alive : nullptr) {}
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
      : target(other.Get()), alive(other.alive) {}

  /// Null when empty. Keep the answer no longer than the current call.
  T* Get() const { return alive && *alive ? target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

  T* operator->() const {
    T* object = Get();
    if (!object) ThrowEmptyRef(__PRETTY_FUNCTION__);
    return object;
  }
  T& operator*() const { return *operator->(); }

  /// The target as a `U`, or empty when it is none.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  template <class>
  friend class Ref;

  T* target = nullptr;
  std::shared_ptr<const bool> alive;
};

}  // namespace tessaly
