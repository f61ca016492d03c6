#include "core/json/json2_helper.h"

#include <algorithm>

#include "core/files/file_utilities.h"
#include "platform/base/error.h"
#include "platform/data/json_value.h"

namespace tessaly::core {
namespace {

using Kind = Shape::Kind;

bool IsMapField(const Member& member) { return member.IsField() && member.shape().kind == Kind::Map; }

Json WithoutMaps(const void* value, const Shape& shape);

Json FieldsWithoutMaps(Instance record) {
  Json json = Json::object();
  for (const Member& member : record.type->Members()) {
    if (member.IsField() && !IsMapField(member))
      json[member.name] = WithoutMaps(member.Address(record), member.shape());
  }
  return json;
}

Json WithoutMaps(const void* value, const Shape& shape) {
  if (shape.kind == Kind::Record) return FieldsWithoutMaps({const_cast<void*>(value), shape.record()});
  if (shape.kind != Kind::List && shape.kind != Kind::Nullable) {
    return WriteJsonValue(value, shape, {.enumsAsNumbers = true});
  }
  Json items = Json::array();
  shape.forEach(value, [&](const void*, void* item) { items.push_back(WithoutMaps(item, shape.element())); });
  if (shape.kind == Kind::List) return items;
  return items.empty() ? Json() : items[0];
}

/// The place just past the string that opens at `quote`.
size_t EndOfString(std::string_view json, size_t quote) {
  size_t i = quote + 1;
  while (i < json.size() && json[i] != '"') i += json[i] == '\\' ? 2 : 1;
  return std::min(i + 1, json.size());
}

bool OpensBlock(std::string_view afterName) {
  afterName = Trim(afterName);
  return afterName.starts_with(':') && Trim(afterName.substr(1)).find_first_of("[{") == 0;
}

/// The keys and elements of a container, in order.
std::vector<std::pair<const void*, const void*>> ItemsOf(const void* container, const Shape& shape) {
  std::vector<std::pair<const void*, const void*>> items;
  shape.forEach(container, [&](const void* key, void* element) { items.emplace_back(key, element); });
  return items;
}

bool IsEmptyTextOrList(const void* value, const Shape& shape) {
  if (shape.kind == Kind::Text) return static_cast<const std::string*>(value)->empty();
  return shape.kind == Kind::List && ItemsOf(value, shape).empty();
}

}  // namespace

std::string Json2Helper::getTempJson(std::string_view fileName) {
  const std::optional<std::string> stored = FileUtilities::LoadText(fmt::format("{}{}", fileName, VALIDATE_FILE_NAME));
  return stored ? FileUtilities::DecodeData(*stored) : "";
}

std::string Json2Helper::ToJsonEngine(Instance record) {
  std::string json = DumpJson(FieldsWithoutMaps(record));
  json.pop_back();
  for (const DicData& field : DictionaryFieldsOf(*record.type)) {
    if (json != "{") json += ',';
    json += WriteDictionary(field.name, field.f->Address(record), field.f->shape());
  }
  return json + '}';
}

std::string Json2Helper::WriteWithoutMaps(const void* value, const Shape& shape) {
  return DumpJson(WithoutMaps(value, shape));
}

bool Json2Helper::ReadShared(std::string_view json, void* value, const Shape& shape) {
  const Json document = tessaly::ParseJson(json);
  try {
    ReadJsonValue(value, shape, document);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void Json2Helper::ReadEngine(std::string_view json, Instance record) {
  OrderedMap<std::string, DicData> noted;
  for (const DicData& field : DictionaryFieldsOf(*record.type)) noted[field.name] = field;

  // The blocks need not be JSON, so they are taken out before the rest is parsed.
  std::string rest;
  size_t position = 0;
  for (size_t quote; (quote = json.find('"', position)) != json.npos;) {
    const size_t end = EndOfString(json, quote);
    rest += json.substr(position, end - position);
    position = end;
    const auto field = noted.find(json.substr(quote + 1, end - quote - 2));
    if (field == noted.end() || !OpensBlock(json.substr(end))) continue;
    const DicData& dictionary = field->second;
    const DictionaryEntries entries = ReadDicBlock(json, position, dictionary.useKeyValue);
    if (!entries.empty()) FillMap(entries, dictionary.f->Address(record), dictionary.f->shape());
    rest += ":null";
  }
  rest += json.substr(position);

  const Json document = tessaly::ParseJson(rest);
  for (const Member& member : record.type->Members()) {
    if (!member.IsField() || IsMapField(member) || !document.contains(member.name)) continue;
    ReadJsonValue(member.Address(record), member.shape(), document[member.name]);
  }
}

bool Json2Helper::ParsePiece(std::string_view text, void* value, const Shape& shape) {
  const bool isPlain = shape.kind == Kind::Text || shape.kind == Kind::Integer || shape.kind == Kind::Real;
  if (!isPlain && shape.kind != Kind::Record && !shape.element) return false;
  try {
    isPlain ? shape.parse(value, text) : ReadJson(value, shape, text);
    return true;
  } catch (const std::exception&) {
    return isPlain;
  }
}

void Json2Helper::FillMap(const DictionaryEntries& entries, void* map, const Shape& shape) {
  shape.clear(map);
  for (const auto& [keyText, valueText] : entries) {
    const std::shared_ptr<void> key = shape.key().make();
    if (!ParsePiece(keyText, key.get(), shape.key())) continue;
    const auto hasKey = [&](const auto& item) { return AreEqual(item.first, key.get(), shape.key()); };
    if (std::ranges::none_of(ItemsOf(map, shape), hasKey))
      ParsePiece(valueText, shape.add(map, key.get()), shape.element());
  }
}

bool Json2Helper::AreEqual(const void* a, const void* b, const Shape& shape) {
  if (shape.kind == Kind::Record) {
    const Instance first(const_cast<void*>(a), shape.record());
    const Instance second(const_cast<void*>(b), shape.record());
    return std::ranges::all_of(shape.record().Members(), [&](const Member& member) {
      return !member.IsField() || AreEqual(member.Address(first), member.Address(second), member.shape());
    });
  }
  if (!shape.element) return shape.box && shape.box(a) == shape.box(b);

  const auto first = ItemsOf(a, shape);
  const auto second = ItemsOf(b, shape);
  if (shape.kind == Kind::Nullable && (first.empty() || second.empty())) {
    const auto& present = first.empty() ? second : first;
    return !present.empty() && IsEmptyTextOrList(present[0].second, shape.element());
  }
  return std::ranges::equal(first, second, [&](const auto& x, const auto& y) {
    return (!x.first || AreEqual(x.first, y.first, shape.key())) && AreEqual(x.second, y.second, shape.element());
  });
}

}  // namespace tessaly::core
