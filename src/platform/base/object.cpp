/*
 * Turns run-time type information into readable class names, and names the target's type when an
 * empty Ref is used.
 */
#include "platform/base/object.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/base/error.h"

namespace tessaly {

std::string Object::ClassName() const { return TypeName(typeid(*this)); }

std::string FullTypeName(const std::type_info& type) {
  // The demangler allocates with malloc, hence free. When it fails, the raw name is returned.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                    std::free);
  return name ? name.get() : type.name();
}

std::string TypeName(const std::type_info& type) {
  const std::string name = FullTypeName(type);
  // Searching back from the first "<" passes over template arguments: "a::Box<b::Item>" becomes
  // "Box<b::Item>".
  const size_t scope = name.rfind("::", name.find('<'));
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

void ThrowEmptyRef(const char* user) {
  std::string_view type = user;
  // The compiler's function text holds the type as "T = Name", ended by ";" or "]".
  if (const size_t start = type.find("T = "); start != type.npos) {
    type = type.substr(start + 4, type.find_first_of(";]", start) - start - 4);
  }
  throw Error("A reference to {} was used while empty or after its target was destroyed", type);
}

}  // namespace tessaly
