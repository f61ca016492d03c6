// JSON for requests, answers and events, whose class is known only at run time.
#pragma once

#include "platform/reflect/reflect.h"

namespace tessaly::rooms {

/// The fields of the object's own class, by name.
std::string WriteRecord(const Object& record);
/// Null for an empty text. Throws when the JSON does not fit the class.
std::shared_ptr<Object> ReadRecord(const Class& type, std::string_view json);

}  // namespace tessaly::rooms
