// Records to and from JSON by their `Reflect` tables. For a document of no fixed form, see json_value.h.
//
// Fields are written in order under their names, named enums by name, and maps whose keys are not text as
// [{"Key": k, "Value": v}] ({} when empty). Reading skips unknown keys, keeps the defaults of absent ones, replaces
// lists and maps whole, and takes a number for a text or the other way round. Its errors never quote the document.
#pragma once

#include "platform/base/ordered_map.h"
#include "platform/reflect/reflect.h"

namespace tessaly {

/// A JSON object of `Value`s. Read into a `Value`, objects become these and arrays become `Values`.
using ValueMap = OrderedMap<std::string, Value>;

/// A field that holds any JSON as its text; empty stands for null.
struct RawJson {
  std::string text;
};

struct JsonStyle {
  /// Leaves out the fields that are empty optionals or pointers.
  bool omitNulls = false;
  bool enumsAsNumbers = false;
  /// Spaces for each level; negative writes one line.
  int indent = -1;
};

std::string WriteJson(const void* value, const Shape& shape, JsonStyle style);
void ReadJson(void* value, const Shape& shape, std::string_view text);
/// As `ReadJson`, for a saved record of which every copy has the member `field`: valid JSON that lacks it holds
/// something else, and throws `refusal` before anything is set.
void ReadSavedJson(void* value, const Shape& shape, std::string_view text, std::string_view field,
                   std::string_view refusal);

/// Add to `out` what `ToJson` writes, without a tree in between: once `out` has room, nothing is allocated for nothing,
/// flags, integers, texts of valid UTF-8, `ValueMap`s and `Values`. Other values take the long way.
void AppendJson(std::string& out, const Value& value);
void AppendJson(std::string& out, const ValueMap& map);
/// A JSON string.
void AppendJson(std::string& out, std::string_view text);
/// A JSON string of what `Value::ToText` gives.
void AppendJsonText(std::string& out, const Value& value);

template <class T>
std::string ToJson(const T& value, JsonStyle style = {}) {
  return WriteJson(&value, ShapeOf<T>(), style);
}

/// Overwrites what the text names. Throws on malformed text or a value of the wrong kind, perhaps after a part is set.
template <class T>
void FillFromJson(T& value, std::string_view text) {
  ReadJson(&value, ShapeOf<T>(), text);
}

template <class T>
T FromJson(std::string_view text) {
  T value{};
  FillFromJson(value, text);
  return value;
}

template <class T>
T FromSavedJson(std::string_view text, std::string_view field, std::string_view refusal) {
  T value{};
  ReadSavedJson(&value, ShapeOf<T>(), text, field, refusal);
  return value;
}

template <class T>
std::optional<T> TryFromJson(std::string_view text) {
  try {
    return FromJson<T>(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace tessaly
