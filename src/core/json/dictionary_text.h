// The text in which `Json2Helper` carries a record's maps beside JSON that has none. It only resembles JSON: nothing is
// escaped, and keys need not be quoted.
//
//     "name":{"a":1,"b":2}                 The object form.
//     "name":[{"Key":1,"Value":[2,3]}]     The key/value form, for maps that hold records, lists or maps.
#pragma once

#include "platform/base/ordered_map.h"
#include "platform/reflect/reflect.h"

namespace tessaly::core {

using DictionaryEntries = OrderedMap<std::string, std::string>;

/// How an entry of the key/value form begins, and how its value is marked.
inline constexpr std::string_view KEY_JSON = "{\"Key\":", VALUE_JSON = "\"Value\":";

/// Whether a map of this shape takes the key/value form.
bool UsesKeyValueForm(const Shape& map);

/// One map field of a record, with the types of its keys and values and the form its text takes.
struct DicData {
  std::string name;
  const Shape* kType = nullptr;
  const Shape* vType = nullptr;
  const Member* f = nullptr;
  bool useKeyValue = false;
};

/// The map fields of a record's type, in field order.
std::vector<DicData> DictionaryFieldsOf(const Class& type);

/// Where a map's block lies in a text, with the blocks inside it.
struct JsonBlockData {
  std::string key;
  int beginBlockIndex = -1;  ///< Until a block begins.
  int length = 0;
  std::vector<JsonBlockData> inside;
};

std::string WriteDictionary(std::string_view name, const void* map, const Shape& shape);

/// Reads the first block at or after `position` and moves past it. The object form drops the quotes around keys and
/// values, and the key/value form keeps them. Throws for a key met twice and for a block that does not end.
DictionaryEntries ReadDicBlock(std::string_view text, size_t& position, bool useKeyValue);

}  // namespace tessaly::core
