// The binding layer's questions to reflection: members by name and kind, shared default models, and a catalogue of
// classes for template tools.
#pragma once

#include "platform/reflect/reflect.h"

namespace tessaly::ui {

class IObservaleCollection;

enum class MemberKind { Field, Property, Method };
/// An empty list stands for every kind.
using MemberKinds = std::vector<MemberKind>;

/// A field, a property or a method; false when it is none of them.
struct MemberInfo {
  explicit operator bool() const { return data || method; }
  const std::string& Name() const { return data ? data->name : method->name; }
  MemberKind Kind() const;

  const Member* data = nullptr;
  const Method* method = nullptr;
};

namespace ReflectUtils {

/// The registry answers in constant time, so nothing is remembered that could outlive the object.
inline const Class& GetCachedType(const Object& object) { return Class::Of(object); }
/// The class of the model that a member holds, or null.
const Class* DeclaredClass(const Member* property);

/// The class to look into: that of an object, of the model that a member holds, or itself. Null has no members.
struct MemberSource {
  MemberSource(const Class* type) : type(type) {}
  MemberSource(const Object& object) : type(&GetCachedType(object)) {}
  MemberSource(const Member* property) : type(DeclaredClass(property)) {}

  const Class* type;
};

/// Fields and properties in declared order, then methods.
std::vector<MemberInfo> GetAllMembersInfo(MemberSource source, const MemberKinds& memberTypes = {});
std::vector<std::string> GetAllMembers(MemberSource source, const MemberKinds& memberTypes = {});
MemberInfo GetMemberInfo(MemberSource source, std::string_view memberName, const MemberKinds& memberTypes = {});

/// Null for a member of another kind.
const Member* ToField(MemberInfo member);
const Member* ToProperty(MemberInfo member);
const Method* ToMethod(MemberInfo member);

/// The `ObservableList` that a member is or points to; null when there is none.
IObservaleCollection* GetList(const Object& owner, std::string_view memberName);

/// Null when the class cannot be made.
std::shared_ptr<Object> GetDefaultValue(const Class& type);
/// One for each class and run. A failure is tried again by the next call.
std::shared_ptr<Object> GetCachedTypeInstance(const Class& type);

/// A registered class, or a plain value type under the name that the console gives it.
struct CatalogType {
  std::string name;
  const Class* type = nullptr;
};

/// Fills the catalogue, which is empty until then. A code module is a folder's namespace.
void RefreshAssembly(bool force);
const std::vector<std::string>& GetAllAssembly();
const std::vector<CatalogType>& GetAllTypes();

/// "int" for "Int32" and so on; any other name as it is.
std::string GetAllias(std::string_view typeName);
bool IsAllias(std::string_view typeName);
bool IsSupportType(std::string_view typeName);
/// By name or alias.
const CatalogType* GetTypeByName(std::string_view name);

/// The classes that derive directly from the base of screens, of dialogs or of models.
std::vector<std::string> GetAllUIHostType();
const Class* GetUIHostTypeByName(std::string_view typeName);
std::vector<std::string> GetAllRefType(const Class& baseType);
/// What a bindable member may hold: models and plain values, by alias.
std::vector<std::string> GetAllObservableType(const Class* excludeType);

}  // namespace ReflectUtils
}  // namespace tessaly::ui
