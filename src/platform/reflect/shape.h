// Describes a C++ type to code that does not know it, so that JSON, tables, templates and copying are each written
// once. Game code meets this only through `Type<T>` in reflect.h.
#pragma once

#include <functional>

#include "platform/base/math.h"
#include "platform/reflect/value.h"

namespace tessaly {

class Class;
class EventWiring;

template <class T>
class Type;

template <class T>
const Class& ClassOf();

/// A table of functions over untyped pointers to values of one type. Those that do not apply to its kind are null.
struct Shape {
  enum class Kind {
    Bool,
    Integer,
    Real,
    Text,
    Enum,
    Parsed,    ///< Vectors, colours, assets: anything else that is written as one piece of text.
    Record,    ///< A class with a `Reflect` table.
    List,      ///< std::vector.
    Map,       ///< The standard maps and `OrderedMap`.
    Nullable,  ///< std::optional or std::shared_ptr: a list of at most one.
    Link,      ///< `Ref`.
    Event,     ///< `WiredEvent`.
    Opaque,    ///< Only copied and boxed.
  };
  using Visitor = std::function<void(const void* key, void* element)>;

  Kind kind = Kind::Opaque;
  const std::type_info* type = nullptr;

  void (*copy)(void* to, const void* from) = nullptr;
  Value (*box)(const void* from) = nullptr;
  void (*unbox)(void* to, const Value& from) = nullptr;
  /// A default value on the heap.
  std::shared_ptr<void> (*make)() = nullptr;
  /// Throws on bad text. Records that have a `FromText` have it too.
  void (*parse)(void* to, std::string_view text) = nullptr;

  const EnumInfo* enumeration = nullptr;
  const Class& (*record)() = nullptr;

  const Shape& (*key)() = nullptr;
  const Shape& (*element)() = nullptr;
  void (*clear)(void* container) = nullptr;
  /// Adds a default element (under `key`, for a map) and gives its address.
  void* (*add)(void* container, const void* key) = nullptr;
  void (*forEach)(const void* container, const Visitor& visit) = nullptr;
  /// Elements that copies of the container share.
  bool sharesElement = false;

  Object* (*target)(const void* link) = nullptr;
  /// False when the object is of another class.
  bool (*link)(void* link, Object* target) = nullptr;

  EventWiring& (*wiring)(void* event) = nullptr;

  /// "Int32", "String", "Single[]" and so on, as the console prints them.
  std::string Name() const;
  /// Throws when the text is no value of this type.
  Value FromText(std::string_view text) const;
};

/// The readers behind `Shape::parse`. Each throws on bad text.
void ParseInto(bool& value, std::string_view text);
void ParseInto(int& value, std::string_view text);
void ParseInto(int64_t& value, std::string_view text);
void ParseInto(float& value, std::string_view text);
void ParseInto(double& value, std::string_view text);
void ParseInto(std::string& value, std::string_view text);
void ParseInto(Vec2& value, std::string_view text);
void ParseInto(Rect& value, std::string_view text);
void ParseInto(Color& value, std::string_view text);
/// A member's name, or any number with its fraction cut off.
int ParseEnumValue(const EnumInfo* enumeration, std::string_view text);

template <class T>
concept Reflected = requires(Type<T>& type) {
  T::Reflect(type);
};

template <class T>
const Shape& ShapeOf();

namespace detail {

template <class T>
T& As(const void* pointer) {
  return *static_cast<T*>(const_cast<void*>(pointer));
}

template <class T>
concept Asset = kIsInstanceOf<T, std::shared_ptr> && requires(std::string_view name) {
  T(T::element_type::Load(name));
};

template <class T>
constexpr Shape::Kind kPlainKind = std::is_same_v<T, bool>          ? Shape::Kind::Bool
                                   : std::is_integral_v<T>          ? Shape::Kind::Integer
                                   : std::is_floating_point_v<T>    ? Shape::Kind::Real
                                   : std::is_same_v<T, std::string> ? Shape::Kind::Text
                                                                    : Shape::Kind::Parsed;

template <class T>
void DescribeText(Shape& shape) {
  if constexpr (requires(T & value) { ParseInto(value, ""); }) {
    shape.kind = kPlainKind<T>;
    shape.parse = [](void* to, std::string_view text) { ParseInto(As<T>(to), text); };
  } else if constexpr (std::is_enum_v<T>) {
    shape.kind = Shape::Kind::Enum;
    if constexpr (NamedEnum<T>) shape.enumeration = &EnumInfoOf(T{});
    shape.parse = [](void* to, std::string_view text) {
      As<T>(to) = T(ParseEnumValue(ShapeOf<T>().enumeration, text));
    };
  } else if constexpr (requires { T::FromText(""); }) {
    shape.kind = Shape::Kind::Parsed;
    shape.parse = [](void* to, std::string_view text) { As<T>(to) = T::FromText(text); };
  } else if constexpr (Asset<T>) {
    shape.kind = Shape::Kind::Parsed;
    shape.parse = [](void* to, std::string_view name) { As<T>(to) = T::element_type::Load(name); };
  }
}

template <class T>
void DescribeStructure(Shape& shape) {
  if constexpr (Reflected<T>) {
    shape.kind = Shape::Kind::Record;
    shape.record = ClassOf<T>;
  } else if constexpr (kIsInstanceOf<T, std::vector> && !std::is_same_v<T, std::vector<bool>>) {
    shape.kind = Shape::Kind::List;
    shape.element = ShapeOf<typename T::value_type>;
    shape.clear = [](void* list) { As<T>(list).clear(); };
    shape.add = [](void* list, const void*) -> void* { return &As<T>(list).emplace_back(); };
    shape.forEach = [](const void* list, const Shape::Visitor& visit) {
      for (auto& element : As<T>(list)) visit(nullptr, &element);
    };
  } else if constexpr (requires { typename T::mapped_type; }) {
    shape.kind = Shape::Kind::Map;
    shape.key = ShapeOf<typename T::key_type>;
    shape.element = ShapeOf<typename T::mapped_type>;
    shape.clear = [](void* map) { As<T>(map).clear(); };
    shape.add = [](void* map, const void* key) -> void* { return &As<T>(map)[As<typename T::key_type>(key)]; };
    shape.forEach = [](const void* map, const Shape::Visitor& visit) {
      for (auto& [key, element] : As<T>(map)) visit(&key, &element);
    };
  } else if constexpr (kIsInstanceOf<T, std::optional> || (kIsInstanceOf<T, std::shared_ptr> && !Asset<T>)) {
    using Element = std::remove_reference_t<decltype(*std::declval<T&>())>;
    if constexpr (std::is_default_constructible_v<Element> && !std::is_const_v<Element>) {
      shape.kind = Shape::Kind::Nullable;
      shape.sharesElement = kIsInstanceOf<T, std::shared_ptr>;
      shape.element = ShapeOf<Element>;
      shape.clear = [](void* holder) { As<T>(holder).reset(); };
      shape.add = [](void* holder, const void*) -> void* {
        if constexpr (kIsInstanceOf<T, std::optional>) {
          return &As<T>(holder).emplace();
        } else {
          return (As<T>(holder) = std::make_shared<Element>()).get();
        }
      };
      shape.forEach = [](const void* holder, const Shape::Visitor& visit) {
        if (As<T>(holder)) visit(nullptr, &*As<T>(holder));
      };
    }
  } else if constexpr (kIsInstanceOf<T, Ref>) {
    shape.kind = Shape::Kind::Link;
    shape.target = [](const void* link) -> Object* { return As<T>(link).Get(); };
    shape.link = [](void* link, Object* target) {
      return bool(As<T>(link) = dynamic_cast<decltype(T().Get())>(target));
    };
  } else if constexpr (std::is_base_of_v<EventWiring, T>) {
    shape.kind = Shape::Kind::Event;
    shape.wiring = [](void* event) -> EventWiring& { return As<T>(event); };
    shape.copy = [](void* to, const void* from) { As<T>(to).wires = As<T>(from).wires; };
  }
}

template <class T>
Shape Describe() {
  Shape shape{.type = &typeid(T)};
  if constexpr (std::is_copy_assignable_v<T> && std::is_copy_constructible_v<T> && !std::is_base_of_v<EventWiring, T>) {
    shape.copy = [](void* to, const void* from) { As<T>(to) = As<T>(from); };
    shape.box = [](const void* from) { return Value(As<T>(from)); };
    shape.unbox = [](void* to, const Value& from) { As<T>(to) = from.As<T>(); };
  }
  if constexpr (std::is_default_constructible_v<T>) {
    shape.make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
  }
  DescribeText<T>(shape);
  DescribeStructure<T>(shape);
  return shape;
}

}  // namespace detail

template <class T>
const Shape& ShapeOf() {
  static const Shape shape = detail::Describe<T>();
  return shape;
}

// The common shapes are compiled once, in shape.cpp.
extern template const Shape& ShapeOf<bool>();
extern template const Shape& ShapeOf<int>();
extern template const Shape& ShapeOf<int64_t>();
extern template const Shape& ShapeOf<float>();
extern template const Shape& ShapeOf<double>();
extern template const Shape& ShapeOf<std::string>();
extern template const Shape& ShapeOf<Vec2>();
extern template const Shape& ShapeOf<Color>();
extern template const Shape& ShapeOf<std::vector<int>>();
extern template const Shape& ShapeOf<std::vector<std::string>>();

}  // namespace tessaly
