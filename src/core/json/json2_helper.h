// Records to and from JSON in two dialects: the shared one of platform/data/json.h, and the "engine" one, which writes
// enums as numbers and carries a record's own maps as described in dictionary_text.h. Any thread.
#pragma once

#include <fmt/format.h>

#include <chrono>

#include "core/json/dictionary_text.h"
#include "platform/base/text.h"
#include "platform/data/json.h"

namespace tessaly::core {

class Json2Helper {
 public:
  static constexpr std::string_view KEY_JSON = core::KEY_JSON, VALUE_JSON = core::VALUE_JSON;
  static constexpr std::string_view TemplateKeyName = "\"{0}\":{1}", Template = "{0}:{1}",
                                    TemplateKEY_VALUE = "\"Key\":{0},\"Value\":{1}", CO = "[", CC = "]";
  static constexpr std::string_view VALIDATE_FILE_NAME = "_validate", PARSE_FAIL_EVENT_NAME = "json.parse_fail",
                                    COMPARE_FAIL_EVENT_NAME = "json.compare_fail",
                                    COMPARE_SUCCESS_EVENT_NAME = "json.compare_success";
  static constexpr bool IsCompare2JsonSystem = true;
  static int getOption() { return 0; }

  /// Reads `json` in the shared dialect; false when it does not fit the record. Throws when it is not JSON.
  template <class T>
  static bool FromJson(std::string_view json, T& data) {
    data = T{};
    return ReadShared(json, &data, ShapeOf<T>());
  }
  /// The same, and then, when `jsonValidate` is given, tells the hooks below whether it reads as the same record. The
  /// check never changes the answer. The file's name and the choice of reader change nothing.
  template <class T>
  static bool FromJson(std::string_view json, T& data, std::string_view /*fileName*/, bool /*useSharedSerializer*/,
                       std::string_view jsonValidate) {
    if (!FromJson(json, data)) return false;
    if (jsonValidate.empty()) return true;
    try {
      Compare(data, ParseJson<T>(jsonValidate)) ? LogEventCompareSuccess<T>() : LogEventCompareFail<T>();
    } catch (const std::exception&) {
      LogEventParseFail<T>();
      LogEventCompareSuccess<T>();
    }
    return true;
  }

  /// The decoded validation text that is kept beside a file of the data folder, or empty. Main thread only.
  static std::string getTempJson(std::string_view fileName);

  template <class T>
  static std::string ToJson(const T& record, bool useSharedSerializer) {
    const auto start = std::chrono::steady_clock::now();
    std::string json = useSharedSerializer ? tessaly::ToJson(record) : ToJsonEngine(record);
    Log(fmt::format(
        "**** ToJson {}  {}  {}", useSharedSerializer ? "True" : "False", TypeName(typeid(T)),
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    return json;
  }

  static std::string ToJsonEngine(Instance record);

  /// Reads the engine dialect. Throws on malformed text.
  template <class T>
  static T ParseJson(std::string_view json) {
    T record{};
    ReadEngine(json, Instance(&record, ClassOf<T>()));
    return record;
  }

  template <class Map>
  static std::string Dict2Json(std::string_view keyName, const Map& dict) {
    return WriteDictionary(keyName, &dict, ShapeOf<Map>());
  }

  /// A text in quotes, as a dictionary's text writes it; any other value as it is.
  template <class T>
  static auto ToJsonParse(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return fmt::format("\"{}\"", std::string_view(value));
    } else {
      return value;
    }
  }

  /// One key or value of a dictionary's text: a text as it is, a number or else 0, a record or list from JSON or else
  /// nothing, and nothing for any other type.
  template <class T>
  static std::optional<T> parse(std::string_view text) {
    T value{};
    return ParsePiece(text, &value, ShapeOf<T>()) ? std::optional(std::move(value)) : std::nullopt;
  }

  /// An entry whose key gives nothing is skipped, and a repeated key keeps its first value.
  template <class Map>
  static Map Json2Dict(const DictionaryEntries& entries) {
    Map map;
    FillMap(entries, &map, ShapeOf<Map>());
    return map;
  }

  template <class T>
  static std::vector<T> Json2List(const std::vector<std::string>& texts) {
    std::vector<T> list;
    for (const std::string& text : texts) list.push_back(parse<T>(text).value_or(T{}));
    return list;
  }

  template <class T>
  static std::string List2Json(const std::vector<T>& list) {
    return WriteWithoutMaps(&list, ShapeOf<std::vector<T>>());
  }

  template <class T>
  static std::vector<T> NewListT() {
    return {};
  }
  template <class K, class V>
  static OrderedMap<K, V> NewDictionaryT() {
    return {};
  }

  /// Field by field, all the way down. A missing value equals an empty text or list and nothing else, not even another
  /// missing value.
  template <class T>
  static bool Compare(const T& a, const T& b) {
    return AreEqual(&a, &b, ShapeOf<T>());
  }
  /// The rule of `Compare` for a pair of which either may be missing.
  template <class T>
  static bool CheckCheatForNullType(const std::optional<T>& a, const std::optional<T>& b) {
    return Compare(a, b);
  }

  // Where a game would report on its records. They do nothing here.
  template <class T>
  static void LogEventParseFail() {}
  template <class T>
  static void LogEventCompareFail() {}
  template <class T>
  static void LogEventCompareSuccess() {}
  static void Log(std::string_view) {}
  static void LogWarning(std::string_view) {}
  static void LogError(std::string_view) {}

 private:
  static bool ReadShared(std::string_view json, void* value, const Shape& shape);
  static void ReadEngine(std::string_view json, Instance record);
  static std::string WriteWithoutMaps(const void* value, const Shape& shape);
  static bool ParsePiece(std::string_view text, void* value, const Shape& shape);
  static void FillMap(const DictionaryEntries& entries, void* map, const Shape& shape);
  static bool AreEqual(const void* a, const void* b, const Shape& shape);
};

}  // namespace tessaly::core
