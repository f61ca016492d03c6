#include "core/json/dictionary_text.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tessaly::core {
namespace {

using Kind = Shape::Kind;

bool IsCompound(const Shape& shape) {
  return shape.kind == Kind::Record || shape.kind == Kind::List || shape.kind == Kind::Map ||
         shape.kind == Kind::Nullable;
}

std::string TextOf(const void* value, const Shape& shape) {
  if (IsCompound(shape) || !shape.box) return shape.Name();
  const std::string text = shape.box(value).ToText();
  return shape.kind == Kind::Text ? '"' + text + '"' : text;
}

/// The bracketed text that starts at `open`, with its brackets.
std::string_view Bracketed(std::string_view text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == text[open]) ++depth;
    if (text[i] == (text[open] == '[' ? ']' : '}') && --depth == 0) return text.substr(open, i + 1 - open);
  }
  throw Error("A dictionary's text is cut short");
}

std::string_view Unquoted(std::string_view text) {
  while (text.starts_with('"')) text.remove_prefix(1);
  while (text.ends_with('"')) text.remove_suffix(1);
  return text;
}

void Add(DictionaryEntries& entries, std::string_view key, std::string_view value) {
  if (entries.contains(key)) throw Error("A dictionary has the key {} twice", key);
  entries[std::string(key)] = value;
}

DictionaryEntries ReadObjectForm(std::string_view body) {
  DictionaryEntries entries;
  for (const std::string& entry : Split(body, ',')) {
    const std::vector<std::string> pieces = Split(entry, ':');
    if (pieces.size() >= 2) Add(entries, Unquoted(pieces[0]), Unquoted(pieces[1]));
  }
  return entries;
}

DictionaryEntries ReadKeyValueForm(std::string_view body) {
  const auto skipPast = [&body](std::string_view mark) {
    const size_t found = body.find(mark);
    if (found != body.npos) body.remove_prefix(found + mark.size());
    return found != body.npos;
  };

  DictionaryEntries entries;
  while (skipPast(KEY_JSON)) {
    const std::string_view key = body.substr(0, body.find(','));
    if (!skipPast(VALUE_JSON)) break;
    const bool nested = body.starts_with('[') || body.starts_with('{');
    const std::string_view value = nested ? Bracketed(body, 0) : body.substr(0, body.find_first_of(",}"));
    Add(entries, key, value);
    body.remove_prefix(value.size());
  }
  return entries;
}

}  // namespace

bool UsesKeyValueForm(const Shape& map) { return IsCompound(map.key()) || IsCompound(map.element()); }

std::vector<DicData> DictionaryFieldsOf(const Class& type) {
  std::vector<DicData> fields;
  for (const Member& member : type.Members()) {
    if (!member.IsField() || member.shape().kind != Kind::Map) continue;
    const Shape& map = member.shape();
    fields.push_back({member.name, &map.key(), &map.element(), &member, UsesKeyValueForm(map)});
  }
  return fields;
}

std::string WriteDictionary(std::string_view name, const void* map, const Shape& shape) {
  const bool useKeyValue = UsesKeyValueForm(shape);
  std::vector<std::string> entries;
  shape.forEach(map, [&](const void* keyAddress, void* valueAddress) {
    const std::string key = TextOf(keyAddress, shape.key());
    const std::string value = TextOf(valueAddress, shape.element());
    entries.push_back(useKeyValue ? fmt::format("{}{},{}{}}}", KEY_JSON, key, VALUE_JSON, value) : key + ":" + value);
  });
  return fmt::format("\"{}\":{}{}{}", name, useKeyValue ? '[' : '{', Join(entries, ","), useKeyValue ? ']' : '}');
}

DictionaryEntries ReadDicBlock(std::string_view text, size_t& position, bool useKeyValue) {
  const size_t open = text.find_first_of("[{", position);
  const std::string_view block = Bracketed(text, open);
  position = open + block.size();
  const std::string_view body = block.substr(1, block.size() - 2);
  return useKeyValue ? ReadKeyValueForm(body) : ReadObjectForm(body);
}

}  // namespace tessaly::core
