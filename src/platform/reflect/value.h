// A value whose type is known only at run time: what binders are pushed, dialogs are shown with and commands take.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/enum.h"
#include "platform/base/object.h"

namespace tessaly {

template <class T, template <class...> class Template>
constexpr bool kIsInstanceOf = false;
template <template <class...> class Template, class... Args>
constexpr bool kIsInstanceOf<Template<Args...>, Template> = true;

template <class T>
concept SharedObject = kIsInstanceOf<T, std::shared_ptr> && std::is_base_of_v<Object, typename T::element_type> &&
    !std::is_const_v<typename T::element_type>;
template <class T>
concept SharedObjectList = kIsInstanceOf<T, std::vector> && SharedObject<typename T::value_type>;
template <class T>
concept ObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>;

class Value;
using Values = std::vector<Value>;

/// Holds nothing or any copyable value. Casts are exact (an int is not a float), except that an enum passes as an int,
/// objects cast along their class tree, and a list of shared objects is also `Values`.
class Value {
 public:
  Value() = default;

  template <class T>
  Value(T value) {
    if constexpr (std::is_null_pointer_v<T>) {
    } else if constexpr (std::is_convertible_v<T, std::string_view> && !std::is_same_v<T, std::string>) {
      data = std::string(value);
    } else if constexpr (NamedEnum<T>) {
      data = Enum{static_cast<int>(value), &EnumInfoOf(value)};
    } else if constexpr (std::is_enum_v<T>) {
      data = static_cast<int>(value);
    } else if constexpr (kIsInstanceOf<T, std::optional>) {
      if (value) *this = Value(std::move(*value));
    } else if constexpr (SharedObject<T>) {
      if (value) data = std::shared_ptr<Object>(std::move(value));
    } else if constexpr (kIsInstanceOf<T, std::shared_ptr>) {
      if (value) data = std::move(value);
    } else if constexpr (kIsInstanceOf<T, Ref> || ObjectPointer<T>) {
      if (value) data = Ref<Object>(value);
    } else if constexpr (SharedObjectList<T>) {
      data = Values(value.begin(), value.end());
    } else {
      data = std::move(value);
    }
  }

  bool IsNone() const { return !data.has_value(); }

  /// The value as a `T`, or none when it is something else. An empty value passes as an empty pointer or optional.
  template <class T>
  std::optional<T> TryAs() const {
    if constexpr (std::is_same_v<T, Value>) {
      return std::make_optional<Value>(*this);
    } else if constexpr (std::is_enum_v<T> || std::is_same_v<T, int>) {
      if (const std::optional<int> number = TryAsInt()) return static_cast<T>(*number);
    } else if constexpr (kIsInstanceOf<T, std::optional>) {
      if (T inner = TryAs<typename T::value_type>(); inner || IsNone()) return std::make_optional(std::move(inner));
    } else if constexpr (SharedObject<T>) {
      if (T object = std::dynamic_pointer_cast<typename T::element_type>(Shared()); object || IsNone()) return object;
    } else if constexpr (kIsInstanceOf<T, Ref> || ObjectPointer<T>) {
      auto* object = dynamic_cast<decltype(&*std::declval<T>())>(GetObject());
      if (object || IsNone() || (Peek<Ref<Object>>() && !GetObject())) return T(object);
    } else if constexpr (SharedObjectList<T>) {
      if (const Values* items = Peek<Values>()) {
        T list;
        for (const Value& item : *items) list.push_back(item.As<typename T::value_type>());
        return list;
      }
    } else {
      if (const T* exact = Peek<T>()) return *exact;
      if constexpr (kIsInstanceOf<T, std::shared_ptr>) {
        if (IsNone()) return T();
      }
    }
    return std::nullopt;
  }

  /// Throws on a mismatch.
  template <class T>
  T As() const {
    std::optional<T> value = TryAs<T>();
    if (!value) ThrowMismatch(typeid(T));
    return std::move(*value);
  }

  template <class T>
  bool Is() const {
    return !IsNone() && TryAs<T>().has_value();
  }

  /// The held value when it is exactly a `T`, without a copy.
  template <class T>
  const T* Peek() const {
    return std::any_cast<T>(&data);
  }
  /// The same, to change in place.
  template <class T>
  T* Peek() {
    return std::any_cast<T>(&data);
  }

  /// The shared or referred object; null for other values.
  Object* GetObject() const;

  /// "True", an enum member's name, the shortest form of a float, an object's `ToString`; empty for none.
  std::string ToText() const;

  /// Plain values compare by content and objects by identity; other types are never equal.
  bool operator==(const Value& other) const;

 private:
  struct Enum {
    int value;
    const EnumInfo* info;
    bool operator==(const Enum&) const = default;
  };

  std::optional<int> TryAsInt() const;
  std::shared_ptr<Object> Shared() const;
  [[noreturn]] void ThrowMismatch(const std::type_info& wanted) const;

  std::any data;
};

}  // namespace tessaly
