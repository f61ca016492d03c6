// What the program knows of one of its own classes at run time. `Type<T>` in reflect.h fills it in.
#pragma once

#include <array>
#include <span>

#include "platform/reflect/shape.h"

namespace tessaly {

/// An untyped pointer to an instance of a reflected class. It converts from any `Object` or reflected record.
struct Instance {
  Instance(void* address, const Class& type) : address(address), type(&type) {}
  /// Throws when the object's run-time class was never registered.
  Instance(const Object& object);
  template <Reflected T>
  requires(!std::is_base_of_v<Object, T>) Instance(const T& record) : Instance(const_cast<T*>(&record), ClassOf<T>()) {}

  /// The address of the part that is a `base`. Throws when there is none.
  void* As(const Class& base) const;

  void* address;
  const Class* type;
};

/// A member pointer or function pointer with its type erased.
using ErasedPointer = std::array<size_t, 2>;

/// A field or a property.
struct Member {
  /// How a field is read from a table cell.
  struct Options {
    /// What an empty cell stands for. Without it, an empty cell is an error for all but texts.
    std::optional<std::string> whenEmpty;
    /// The line may end before this column.
    bool optional = false;
  };

  /// Fields are stored: JSON, tables, templates and copies carry them. Properties are only read and written.
  bool IsField() const { return stored; }
  bool IsWritable() const { return write || (locate && shape().unbox); }

  Value Get(Instance instance) const;
  /// Throws when read-only, or when the value has another type.
  void Set(Instance instance, const Value& value) const;
  /// Where a field's value lies.
  void* Address(Instance instance) const { return locate(instance.As(*owner), reader); }

  std::string name;
  const Shape& (*shape)() = nullptr;
  const Class* owner = nullptr;
  /// The class behind a shared or referred object, when it is reflected.
  const Class& (*objectClass)() = nullptr;
  Options options;
  bool stored = false;

  ErasedPointer reader{};
  ErasedPointer writer{};
  void* (*locate)(void* self, const ErasedPointer& reader) = nullptr;
  Value (*read)(void* self, const ErasedPointer& reader) = nullptr;
  void (*write)(void* self, const ErasedPointer& writer, const Value& value) = nullptr;
};

/// A member function or a static one, callable by name from templates and from the console.
struct Method {
  struct Help {
    std::vector<std::string> parameters;
    std::string brief;
    std::string detail;
  };

  /// A static method takes no target. Throws unless the arguments fit exactly.
  Value Invoke(std::optional<Instance> target, std::span<const Value> arguments = {}) const;

  std::string name;
  const Class* owner = nullptr;
  std::vector<const Shape*> parameters;
  bool isStatic = false;
  bool hasResult = false;
  Help help;

  ErasedPointer function{};
  Value (*call)(void* self, const ErasedPointer& function, const Value* arguments) = nullptr;
};

class Class {
 public:
  /// The class registered under a name, or null. Throws when two classes claim the name.
  static const Class* Find(std::string_view name);
  /// Null when the type was never registered.
  static const Class* Find(const std::type_info& type);
  /// The run-time class of an object. Throws when it was never registered.
  static const Class& Of(const Object& object);
  static std::vector<const Class*> All();
  /// What `REGISTER_CLASS` calls. The table itself is built on first use.
  static bool Register(std::string_view name, const std::type_info& type, const Class& (*get)());

  std::string Name() const { return TypeName(*type); }
  std::string FullName() const { return FullTypeName(*type); }
  const Class* Base() const { return base; }
  bool IsA(const Class& other) const;

  /// In declared order, the inherited ones first.
  const std::vector<Member>& Members() const { return members; }
  const std::vector<Method>& Methods() const { return methods; }
  /// Null on a miss. A derived class's member hides its base's.
  const Member* FindMember(std::string_view name) const;
  const Method* FindMethod(std::string_view name) const;
  /// Inherited; none when no class in the line sets it.
  Value Attribute(std::string_view name) const;

  /// Null unless the class is an `Object` with a public default constructor.
  std::unique_ptr<Object> Create() const { return create ? create() : nullptr; }

 private:
  template <class>
  friend class Type;
  friend struct Instance;

  void Inherit(const Class& parent, void* (*upcast)(void*));
  Member& AddMember(std::string_view name, const Shape& (*shape)());
  Method& AddMethod(std::string_view name, std::initializer_list<const Shape*> parameters, const Method::Help* help);

  const std::type_info* type = nullptr;
  const Class* base = nullptr;
  void* (*toBase)(void*) = nullptr;
  std::unique_ptr<Object> (*create)() = nullptr;
  std::vector<Member> members;
  std::vector<Method> methods;
  std::vector<std::pair<std::string, Value>> attributes;
};

}  // namespace tessaly
