// JSON as a tree. This header is heavy: include it from source files only, and prefer the records of json.h.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/data/json.h"

namespace tessaly {

using Json = nlohmann::ordered_json;

/// Throws on malformed or absurdly nested text.
Json ParseJson(std::string_view text);
std::optional<Json> TryParseJson(std::string_view text);
/// Never throws: malformed UTF-8 becomes U+FFFD.
std::string DumpJson(const Json& json, int indent = -1);

Json WriteJsonValue(const void* value, const Shape& shape, JsonStyle style);
void ReadJsonValue(void* value, const Shape& shape, const Json& json);

template <class T>
Json ToJsonValue(const T& value, JsonStyle style = {}) {
  return WriteJsonValue(&value, ShapeOf<T>(), style);
}

template <class T>
T FromJsonValue(const Json& json) {
  T value{};
  ReadJsonValue(&value, ShapeOf<T>(), json);
  return value;
}

}  // namespace tessaly
