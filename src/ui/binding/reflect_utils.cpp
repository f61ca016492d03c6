/*
 * Answers questions about classes and their members from the reflection registry. The lookups by
 * name and kind narrow down what `GetAllMembersInfo` collects. The type lists run over a catalogue
 * that `RefreshAssembly` has to fill first; `NamesOf` picks from it by a test and gives aliases.
 * The catalogue and the default models live in one `Caches` system that the functions share.
 */
#include "ui/binding/reflect_utils.h"

#include <algorithm>
#include <map>

#include "platform/host/engine.h"
#include "ui/base/ui_log.h"
#include "ui/binding/observable_list.h"

namespace tessaly::ui {

MemberKind MemberInfo::Kind() const {
  // An empty `MemberInfo` also ends up here, so test it for false before relying on the kind.
  if (!data) return MemberKind::Method;
  return data->IsField() ? MemberKind::Field : MemberKind::Property;
}

namespace ReflectUtils {
namespace {

constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"String", "string"}, {"Boolean", "bool"}, {"Int32", "int"},
    {"Int64", "long"},    {"Single", "float"}, {"Double", "double"},
};
constexpr std::string_view kSupportedTypes[] = {"Color", "Vector3"};

struct Caches : System {
  std::map<const Class*, std::shared_ptr<Object>> cachedInstance;
  std::vector<std::string> cachedAssembly;
  std::vector<CatalogType> allTypes;
};

// Compares one level by name: a class that derives from a subclass of `base` does not pass.
bool HasDirectBase(const Class* type, std::string_view base) {
  return type && type->Base() && type->Base()->Name() == base;
}

bool IsUIHostType(const Class* type) {
  return HasDirectBase(type, "UIHostScreen") || HasDirectBase(type, "UIHostDialog") ||
         HasDirectBase(type, "ObservableModel");
}

/// The aliases of the catalogue's types that pass, each once.
template <class Test>
std::vector<std::string> NamesOf(Test test) {
  std::vector<std::string> names;
  for (const CatalogType& entry : GetAllTypes()) {
    if (test(entry) && !std::ranges::count(names, entry.name)) names.push_back(GetAllias(entry.name));
  }
  return names;
}

}  // namespace

const Class* DeclaredClass(const Member* property) {
  return property && property->objectClass ? &property->objectClass() : nullptr;
}

std::vector<MemberInfo> GetAllMembersInfo(MemberSource source, const MemberKinds& memberTypes) {
  std::vector<MemberInfo> members;
  if (!source.type) return members;
  for (const Member& member : source.type->Members()) members.push_back({.data = &member});
  for (const Method& method : source.type->Methods()) members.push_back({.method = &method});
  if (!memberTypes.empty()) {
    std::erase_if(members, [&](MemberInfo member) { return !std::ranges::count(memberTypes, member.Kind()); });
  }
  return members;
}

std::vector<std::string> GetAllMembers(MemberSource source, const MemberKinds& memberTypes) {
  std::vector<std::string> names;
  for (const MemberInfo member : GetAllMembersInfo(source, memberTypes)) names.push_back(member.Name());
  return names;
}

MemberInfo GetMemberInfo(MemberSource source, std::string_view memberName, const MemberKinds& memberTypes) {
  // Data members come before methods, so where both share a name the data member wins, unless
  // `memberTypes` leaves out its kind.
  for (const MemberInfo member : GetAllMembersInfo(source, memberTypes)) {
    if (member.Name() == memberName) return member;
  }
  return {};
}

const Member* ToField(MemberInfo member) { return member.Kind() == MemberKind::Field ? member.data : nullptr; }
const Member* ToProperty(MemberInfo member) { return member.Kind() == MemberKind::Property ? member.data : nullptr; }
const Method* ToMethod(MemberInfo member) { return member.method; }

IObservaleCollection* GetList(const Object& owner, std::string_view memberName) {
  const Member* member = GetCachedType(owner).FindMember(memberName);
  if (!member) return nullptr;
  const Class& collection = ClassOf<IObservaleCollection>();
  // An `ObservableList` cannot be copied, so one that sits inside its owner is reached by address,
  // and the pointer is good no longer than `owner`. Any other member is read below, and the cast
  // gives null if it holds no list.
  if (const auto record = member->shape().record; record && member->locate && record().IsA(collection)) {
    return static_cast<IObservaleCollection*>(Instance(member->Address(owner), record()).As(collection));
  }
  return dynamic_cast<IObservaleCollection*>(member->Get(owner).GetObject());
}

std::shared_ptr<Object> GetDefaultValue(const Class& type) {
  try {
    return type.Create();
  } catch (const std::exception&) {
    UILog::LogError("Cannot get default value of target type!");
    return nullptr;
  }
}

std::shared_ptr<Object> GetCachedTypeInstance(const Class& type) {
  // The reference into the map stays valid even if making the object adds other classes. Callers
  // share one object per class, so what one of them writes to it the others see.
  std::shared_ptr<Object>& instance = Engine::Use<Caches>().cachedInstance[&type];
  if (!instance) instance = GetDefaultValue(type);
  return instance;
}

void RefreshAssembly(bool force) {
  Caches& caches = Engine::Use<Caches>();
  // The module list doubles as the mark of a filled catalogue, so without `force` a second call
  // changes nothing.
  if (!force && !caches.cachedAssembly.empty()) return;
  caches.cachedAssembly.clear();
  caches.allTypes.clear();
  // Plain types get no class, and the tests for hosts and derived classes drop them by that null.
  for (const auto& [name, alias] : kAliases) caches.allTypes.push_back({std::string(name)});
  for (const std::string_view name : kSupportedTypes) caches.allTypes.push_back({std::string(name)});
  for (const Class* type : Class::All()) {
    caches.allTypes.push_back({type->Name(), type});
    // "tessaly::ui::DataContext" gives "tessaly::ui"; a name without "::" is kept whole, as
    // `substr` then takes everything.
    const std::string module = type->FullName().substr(0, type->FullName().rfind("::"));
    if (!std::ranges::count(caches.cachedAssembly, module)) caches.cachedAssembly.push_back(module);
  }
}

const std::vector<std::string>& GetAllAssembly() { return Engine::Use<Caches>().cachedAssembly; }
const std::vector<CatalogType>& GetAllTypes() { return Engine::Use<Caches>().allTypes; }

std::string GetAllias(std::string_view typeName) {
  for (const auto& [name, alias] : kAliases) {
    if (name == typeName) return std::string(alias);
  }
  return std::string(typeName);
}

// True for the long name and not for the short one: "Int32" turns into "int" and differs, while
// "int" comes back unchanged.
bool IsAllias(std::string_view typeName) { return GetAllias(typeName) != typeName; }
bool IsSupportType(std::string_view typeName) { return std::ranges::count(kSupportedTypes, typeName) > 0; }

const CatalogType* GetTypeByName(std::string_view name) {
  for (const CatalogType& entry : GetAllTypes()) {
    // "Int32" and "int" find the same entry. The pointer leads into the catalogue and is no longer
    // valid once a refresh fills it again.
    if (entry.name == name || GetAllias(entry.name) == name) return &entry;
  }
  return nullptr;
}

std::vector<std::string> GetAllUIHostType() {
  return NamesOf([](const CatalogType& entry) { return IsUIHostType(entry.type); });
}

const Class* GetUIHostTypeByName(std::string_view typeName) {
  // Asks the registry directly, so it needs no filled catalogue.
  const Class* type = Class::Find(typeName);
  return IsUIHostType(type) ? type : nullptr;
}

std::vector<std::string> GetAllRefType(const Class& baseType) {
  return NamesOf([&](const CatalogType& entry) { return entry.type && entry.type->Base() == &baseType; });
}

std::vector<std::string> GetAllObservableType(const Class* excludeType) {
  return NamesOf([&](const CatalogType& entry) {
    // Registered classes are judged by their base and plain entries by name, so "Int32" and
    // "Color" pass below.
    if (entry.type) return entry.type != excludeType && HasDirectBase(entry.type, "ObservableModel");
    return IsAllias(entry.name) || IsSupportType(entry.name);
  });
}

}  // namespace ReflectUtils
}  // namespace tessaly::ui
