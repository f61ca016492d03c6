// Records and arrays of records as the hub's web services write them, and records as maps of their fields.
#pragma once

#include "platform/base/error.h"
#include "platform/data/json.h"

namespace tessaly::core {

/// The readers throw for text that is not JSON of the expected shape.
namespace JsonHelper {

template <class T>
struct Wrapper {
  static void Reflect(Type<Wrapper>& type) { type.Field("items", &Wrapper::items); }

  std::vector<T> items;
};

/// Takes a bare array, or one wrapped as {"items":[...]}.
template <class T>
std::vector<T> FromJsonToArray(std::string_view json) {
  return json.starts_with("{\"items\":") ? FromJson<Wrapper<T>>(json).items : FromJson<std::vector<T>>(json);
}

template <class T>
T FromJsonToObject(std::string_view json) {
  return FromJson<T>(json);
}

template <class T>
std::string ToJson(const T& record) {
  return tessaly::ToJson(record, {.enumsAsNumbers = true});
}

template <class T>
std::string ToJson(const std::vector<T>& records) {
  return JsonHelper::ToJson(Wrapper<T>{records});
}

}  // namespace JsonHelper

namespace ObjectExtensions {

/// The record's fields by name, in order; with `withProperties`, its computed members too.
inline ValueMap AsDictionary(Instance record, bool withProperties = false) {
  ValueMap values;
  for (const Member& member : record.type->Members()) {
    if (withProperties || member.IsField()) values[member.name] = member.Get(record);
  }
  return values;
}

/// Throws for a key that names no field, and for a value of another type.
template <class T>
T ToObject(const ValueMap& values) {
  T record{};
  for (const auto& [name, value] : values) {
    const Member* field = ClassOf<T>().FindMember(name);
    if (!field || !field->IsField()) throw Error("{} has no field {}", ClassOf<T>().Name(), name);
    field->Set(Instance(&record, ClassOf<T>()), value);
  }
  return record;
}

}  // namespace ObjectExtensions

}  // namespace tessaly::core
