/*
 * Keeps one registry of reflected classes and does the run-time work on their tables. Registration
 * stores only a getter, and a table is built when its getter first runs. A derived table holds
 * copies of its base's members and methods, each still naming its declaring class as owner. Access
 * to an object therefore moves the address to that owner's part before a type-erased pointer is
 * used.
 */
#include "platform/reflect/class.h"

#include <map>
#include <typeindex>
#include <unordered_map>

#include "platform/base/error.h"

namespace tessaly {
namespace {

using ClassGetter = const Class& (*)();

/// Filled before `main` and only read after.
struct Registry {
  // A multimap keeps both claims to one name, so that Find can report the clash. The keys are
  // views, so a registered name must outlive the registry, as a string literal does.
  std::multimap<std::string_view, ClassGetter> byName;
  std::unordered_map<std::type_index, ClassGetter> byType;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Searches from the back because inherited entries stand first, so a redeclared name gives the
// derived class's entry.
template <class Entry>
const Entry* FindLast(const std::vector<Entry>& entries, std::string_view name) {
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (entry->name == name) return &*entry;
  }
  return nullptr;
}

}  // namespace

// The cast to a void pointer yields the start of the complete object, which is the address that
// matches its run-time class.
Instance::Instance(const Object& object)
    : Instance(const_cast<void*>(dynamic_cast<const void*>(&object)), Class::Of(object)) {}

void* Instance::As(const Class& base) const {
  void* part = address;
  // Climbs one base at a time, since each step may shift the address. From leaf over middle to
  // root it applies the leaf's toBase, then the middle's. When the type is already the wanted one,
  // the address stays unchanged.
  for (const Class* line = type; line != &base; line = line->base) {
    if (!line->base) throw Error("{} is not a {}", type->Name(), base.Name());
    part = line->toBase(part);
  }
  return part;
}

Value Member::Get(Instance instance) const {
  if (read) return read(instance.As(*owner), reader);
  return shape().box ? shape().box(Address(instance)) : Value();
}

void Member::Set(Instance instance, const Value& value) const {
  if (!IsWritable()) throw Error("{}.{} is read-only", owner->Name(), name);
  if (write) return write(instance.As(*owner), writer, value);
  shape().unbox(Address(instance), value);
}

Value Method::Invoke(std::optional<Instance> target, std::span<const Value> arguments) const {
  // The call reads arguments by parameter position with no bound of its own, so the count must
  // match first.
  if (arguments.size() != parameters.size()) {
    throw Error("{}.{} takes {} arguments, not {}", owner->Name(), name, parameters.size(), arguments.size());
  }
  if (!isStatic && !target) throw Error("{}.{} needs an object", owner->Name(), name);
  return call(isStatic ? nullptr : target->As(*owner), function, arguments.data());
}

bool Class::Register(std::string_view name, const std::type_info& type, ClassGetter get) {
  TheRegistry().byName.emplace(name, get);
  TheRegistry().byType.emplace(type, get);
  return true;
}

const Class* Class::Find(std::string_view name) {
  const auto& byName = TheRegistry().byName;
  if (byName.count(name) > 1) throw Error("Several classes are registered as {}", name);
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : &found->second();
}

const Class* Class::Find(const std::type_info& type) {
  const auto found = TheRegistry().byType.find(type);
  return found == TheRegistry().byType.end() ? nullptr : &found->second();
}

const Class& Class::Of(const Object& object) {
  const Class* found = Find(typeid(object));
  if (!found) throw Error("{} lacks its REGISTER_CLASS", object.ClassName());
  return *found;
}

std::vector<const Class*> Class::All() {
  std::vector<const Class*> classes;
  for (const auto& [name, get] : TheRegistry().byName) classes.push_back(&get());
  return classes;
}

bool Class::IsA(const Class& other) const { return this == &other || (base && base->IsA(other)); }

const Member* Class::FindMember(std::string_view name) const { return FindLast(members, name); }
const Method* Class::FindMethod(std::string_view name) const { return FindLast(methods, name); }

Value Class::Attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes) {
    if (key == name) return value;
  }
  return base ? base->Attribute(name) : Value();
}

void Class::Inherit(const Class& parent, void* (*upcast)(void*)) {
  base = &parent;
  toBase = upcast;
  // Inserting at the front keeps inherited entries first even when the class has already added
  // some of its own.
  members.insert(members.begin(), parent.members.begin(), parent.members.end());
  methods.insert(methods.begin(), parent.methods.begin(), parent.methods.end());
}

Member& Class::AddMember(std::string_view name, const Shape& (*shape)()) {
  // The reference holds only until the next addition, which may move the vector's storage.
  return members.emplace_back(Member{.name = std::string(name), .shape = shape, .owner = this});
}

Method& Class::AddMethod(std::string_view name, std::initializer_list<const Shape*> parameters,
                         const Method::Help* help) {
  return methods.emplace_back(Method{
      .name = std::string(name), .owner = this, .parameters = parameters, .help = help ? *help : Method::Help{}});
}

}  // namespace tessaly
