/*
 * Moves data between JSON and memory that a Shape describes. Writing builds a tree in
 * WriteJsonValue, which recurses through records, maps and lists and passes boxed values to Write.
 * Reading parses the text into a tree, and ReadJsonValue walks it alongside the shape. AppendJson
 * is a shorter way for a Value: it adds straight to a string and falls back on the tree for types
 * it does not handle itself.
 */
#include <array>
#include <cmath>
#include <iterator>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/data/json_value.h"

namespace tessaly {
namespace {

using Kind = Shape::Kind;

constexpr int kMaxDepth = 100;

template <class T>
bool Is(const Shape& shape) {
  return *shape.type == typeid(T);
}

Json Write(const Value& value, JsonStyle style);

Json WriteRecord(Instance record, JsonStyle style) {
  Json object = Json::object();
  for (const Member& member : record.type->Members()) {
    if (!member.IsField()) continue;
    Json value = WriteJsonValue(member.Address(record), member.shape(), style);
    // The test is on the written JSON, so a RawJson without text is left out as well.
    if (!style.omitNulls || !value.is_null()) object[member.name] = std::move(value);
  }
  return object;
}

Json WriteMap(const void* map, const Shape& shape, JsonStyle style) {
  const bool byName = shape.key().kind == Kind::Text;
  Json json = byName ? Json::object() : Json::array();
  shape.forEach(map, [&](const void* key, void* element) {
    Json value = WriteJsonValue(element, shape.element(), style);
    if (!byName) {
      // Pairs keep a null Value even under omitNulls, because ReadMap demands both members.
      json.push_back({{"Key", WriteJsonValue(key, shape.key(), style)}, {"Value", std::move(value)}});
    } else if (!style.omitNulls || !value.is_null()) {
      json[*static_cast<const std::string*>(key)] = std::move(value);
    }
  });
  // Without this, an empty map whose keys are not text would come out as [].
  return json.empty() ? Json::object() : json;
}

template <class... Types>
std::optional<Json> WriteOneOf(const Value& value, JsonStyle style) {
  // The assignment yields a filled optional, even for a JSON null, so the fold stops at the first
  // type that matches.
  std::optional<Json> json;
  (void)((value.Peek<Types>() && (json = ToJsonValue(*value.Peek<Types>(), style))) || ...);
  return json;
}

Json Write(const Value& value, JsonStyle style) {
  if (value.IsNone()) return nullptr;
  if (const auto* flag = value.Peek<bool>()) return *flag;
  if (const auto* number = value.Peek<int>()) return *number;
  if (const auto* number = value.Peek<int64_t>()) return *number;
  if (const auto* number = value.Peek<double>()) return *number;
  // Through its shortest text, so that 0.1f is written as 0.1.
  if (const auto* number = value.Peek<float>()) return ParseDouble(FloatText(*number)).value_or(0);
  if (const auto* text = value.Peek<std::string>()) return *text;
  if (const Object* object = value.GetObject()) return WriteRecord(*object, style);
  if (style.enumsAsNumbers && value.Is<int>()) return value.As<int>();
  // A value that none of these types matches is written as its text.
  return WriteOneOf<Values, ValueMap, RawJson, std::vector<int>, std::vector<std::string>>(value, style)
      .value_or(value.ToText());
}

Value ReadValue(const Json& json) {
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_string()) return json.get<std::string>();
  if (json.is_number_float()) return json.get<double>();
  // Takes int where the number survives the narrowing: 5 becomes an int, while 3000000000 stays an
  // int64_t. Floats must be handled before this, as they are numbers too.
  if (json.is_number()) return json.get<int64_t>() == json.get<int>() ? Value(json.get<int>()) : json.get<int64_t>();
  if (json.is_array()) return FromJsonValue<Values>(json);
  if (json.is_object()) return FromJsonValue<ValueMap>(json);
  return {};
}

// Scalars go through their text, so the number 5 can fill a string and the text "12" an integer.
void ReadScalar(void* value, const Shape& shape, const Json& json) {
  if (json.is_structured()) throw Error("expected {}, not an {}", shape.Name(), json.type_name());
  std::string text = json.is_string() ? json.get<std::string>() : json.dump();
  // Drops the fraction so that the integer parser accepts the text: 3.9 gives "3" and 1e3 gives
  // "1000". Formatting alone would round 3.9 to 4.
  if (shape.kind == Kind::Integer && json.is_number_float())
    text = fmt::format("{:.0f}", std::trunc(json.get<double>()));
  try {
    shape.parse(value, text);
  } catch (const Error&) {
    // Replaces the parser's own message, which might repeat the value from the document.
    throw Error("expected {}", shape.Name());
  }
}

void ReadRecord(Instance record, const Json& json) {
  if (!json.is_object()) throw Error("expected an object, not {}", json.type_name());
  for (const Member& member : record.type->Members()) {
    const auto entry = json.find(member.name);
    // A field that the document lacks is not touched and keeps its value.
    if (!member.IsField() || entry == json.end()) continue;
    try {
      ReadJsonValue(member.Address(record), member.shape(), *entry);
    } catch (const Error& error) {
      // Each level puts its name in front, so a failure in b inside a reads "a: b: expected ...".
      // Fields read before it stay set.
      throw Error("{}: {}", member.name, error.what());
    }
  }
}

void ReadList(void* list, const Shape& shape, const Json& json) {
  // An empty object passes for an empty list, and the loop then has nothing to add.
  if (!json.is_array() && json != Json::object()) throw Error("expected an array, not {}", json.type_name());
  for (const Json& item : json) ReadJsonValue(shape.add(list, nullptr), shape.element(), item);
}

void ReadMap(void* map, const Shape& shape, const Json& json) {
  if (!json.is_structured()) throw Error("expected an object, not {}", json.type_name());
  // One key object serves all entries and is overwritten for each.
  const std::shared_ptr<void> key = shape.key().make();
  for (const auto& [name, item] : json.items()) {
    const bool paired = json.is_array();
    // An item that is not an object contains neither member, so it ends here too.
    if (paired && !(item.contains("Key") && item.contains("Value"))) throw Error("expected a Key and a Value");
    // An object's member name is read as a JSON string, so {"7": x} can fill a map with integer
    // keys.
    ReadJsonValue(key.get(), shape.key(), paired ? item["Key"] : Json(name));
    ReadJsonValue(shape.add(map, key.get()), shape.element(), paired ? item["Value"] : item);
  }
}

/// The parser itself does not recurse, but copying, printing and reading a tree do.
bool IsTooDeep(std::string_view text) {
  // Counts open brackets outside strings and stops once the limit is passed: 100 levels are
  // accepted, the 101st is not.
  int depth = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size() && depth <= kMaxDepth; ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) {
      // Skips the character after a backslash, so that an escaped quote does not end the string.
      i += c == '\\';
    } else {
      depth += (c == '[' || c == '{') - (c == ']' || c == '}');
    }
  }
  return depth > kMaxDepth;
}

template <class Number>
void AppendNumber(std::string& out, Number number) {
  // The longest int64_t takes 20 characters with its sign. No terminator is needed, as the end
  // pointer marks the length.
  std::array<char, 24> digits;
  out.append(digits.data(), fmt::format_to(digits.data(), "{}", number));
}

}  // namespace

void AppendJson(std::string& out, std::string_view text) {
  // Malformed UTF-8 is mended as the tree writer mends it.
  if (!IsValidUtf8(text)) return void(out += DumpJson(Json(std::string(text))));
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Where char is signed, the bytes of characters beyond ASCII are negative and would be
        // escaped without this cast.
        if (static_cast<unsigned char>(c) < 0x20) {
          fmt::format_to(std::back_inserter(out), "\\u{:04x}", int(c));
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendJson(std::string& out, const ValueMap& map) {
  out += '{';
  for (bool first = true; const auto& [key, value] : map) {
    // The flag is true for the first entry alone, so a comma precedes each later one.
    if (!std::exchange(first, false)) out += ',';
    AppendJson(out, std::string_view(key));
    out += ':';
    AppendJson(out, value);
  }
  out += '}';
}

// Lists and maps come back here for their elements, so a double inside a list takes the tree for
// itself alone.
void AppendJson(std::string& out, const Value& value) {
  if (value.IsNone()) return void(out += "null");
  if (const auto* flag = value.Peek<bool>()) return void(out += *flag ? "true" : "false");
  if (const auto* number = value.Peek<int>()) return AppendNumber(out, *number);
  if (const auto* number = value.Peek<int64_t>()) return AppendNumber(out, *number);
  if (const auto* text = value.Peek<std::string>()) return AppendJson(out, std::string_view(*text));
  if (const auto* map = value.Peek<ValueMap>()) return AppendJson(out, *map);
  if (const auto* list = value.Peek<Values>()) {
    out += '[';
    for (bool first = true; const Value& item : *list) {
      if (!std::exchange(first, false)) out += ',';
      AppendJson(out, item);
    }
    return void(out += ']');
  }
  // Floating-point numbers, objects and other types end here, where the tree writer settles their
  // form.
  out += ToJson(value);
}

void AppendJsonText(std::string& out, const Value& value) {
  if (const auto* text = value.Peek<std::string>()) return AppendJson(out, std::string_view(*text));
  // Digits and a sign need no escaping, so quotes around the plain number are enough: 5 becomes
  // "5".
  if (value.Peek<int>() || value.Peek<int64_t>()) {
    out += '"';
    AppendJson(out, value);
    return void(out += '"');
  }
  if (const auto* flag = value.Peek<bool>()) return AppendJson(out, std::string_view(BoolText(*flag)));
  AppendJson(out, std::string_view(value.ToText()));
}

Json ParseJson(std::string_view text) {
  // Comes before the parse, so that no deep tree is ever built.
  if (IsTooDeep(text)) throw Error("JSON nested more than {} deep", kMaxDepth);
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& error) {
    // Reports only the position, since the library's message can quote the text. This handler must
    // stand first, as parse_error derives from the exception caught below.
    throw Error("Malformed JSON at byte {}", error.byte);
  } catch (const Json::exception&) {
    // A number such as 1e999, too large for a double, lands here.
    throw Error("A number in the JSON is out of range");
  }
}

std::optional<Json> TryParseJson(std::string_view text) {
  try {
    return std::make_optional(ParseJson(text));
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::string DumpJson(const Json& json, int indent) {
  // Malformed UTF-8 is replaced instead of making the dump throw, and valid characters beyond
  // ASCII are written as they are.
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json WriteJsonValue(const void* value, const Shape& shape, JsonStyle style) {
  // The starting value is also the result when nothing is visited: [] for an empty list, null for
  // an empty nullable.
  Json json = shape.kind == Kind::List ? Json::array() : Json();
  switch (shape.kind) {
    case Kind::Record:
      return WriteRecord({const_cast<void*>(value), shape.record()}, style);
    case Kind::Map:
      return WriteMap(value, shape, style);
    case Kind::List:
      shape.forEach(value,
                    [&](const void*, void* item) { json.push_back(WriteJsonValue(item, shape.element(), style)); });
      return json;
    case Kind::Nullable:
      shape.forEach(value, [&](const void*, void* held) { json = WriteJsonValue(held, shape.element(), style); });
      return json;
    default:
      // Text that is empty or does not parse is written as null and does not fail the whole
      // document.
      if (Is<RawJson>(shape)) return TryParseJson(static_cast<const RawJson*>(value)->text).value_or(json);
      return shape.box ? Write(shape.box(value), style) : json;
  }
}

void ReadJsonValue(void* value, const Shape& shape, const Json& json) {
  // Value and RawJson take any JSON, null included, so they come before the null check and the
  // dispatch on kind.
  if (Is<Value>(shape)) return void(*static_cast<Value*>(value) = ReadValue(json));
  if (Is<RawJson>(shape)) return void(static_cast<RawJson*>(value)->text = json.is_null() ? "" : DumpJson(json));
  // Clearing before the null check empties a list for null, and keeps new items from joining old
  // ones.
  if (shape.clear) shape.clear(value);
  if (json.is_null()) {
    // Beyond the clearing above, null empties a text and leaves other values as they are.
    if (shape.kind == Kind::Text) static_cast<std::string*>(value)->clear();
    return;
  }
  // A record that can be parsed is read from its text only when the JSON is a string; otherwise it
  // is read field by field.
  if (shape.parse && (shape.kind != Kind::Record || json.is_string())) return ReadScalar(value, shape, json);
  switch (shape.kind) {
    case Kind::Record:
      return ReadRecord({value, shape.record()}, json);
    case Kind::List:
      return ReadList(value, shape, json);
    case Kind::Map:
      return ReadMap(value, shape, json);
    case Kind::Nullable:
      // Null has returned above, so a held value is made only when there is something to read into
      // it.
      return ReadJsonValue(shape.add(value, nullptr), shape.element(), json);
    default:
      throw Error("{} cannot be read from JSON", shape.Name());
  }
}

std::string WriteJson(const void* value, const Shape& shape, JsonStyle style) {
  return DumpJson(WriteJsonValue(value, shape, style), style.indent);
}

void ReadJson(void* value, const Shape& shape, std::string_view text) {
  const Json json = ParseJson(text);
  // ReadJsonValue would accept null and leave the record unread, which would look like success. A
  // null inside a field is still allowed.
  if (json.is_null() && shape.kind == Kind::Record) throw Error("expected an object, not null");
  ReadJsonValue(value, shape, json);
}

void ReadSavedJson(void* value, const Shape& shape, std::string_view text, std::string_view field,
                   std::string_view refusal) {
  const Json json = ParseJson(text);
  // A document that is not an object contains no member, so an array or null is refused here too.
  if (!json.contains(std::string(field))) throw Error("{}", refusal);
  ReadJsonValue(value, shape, json);
}

}  // namespace tessaly
