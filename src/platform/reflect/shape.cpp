/*
 * Reads text into typed values and gives shapes their printed names. The ParseInto overloads serve
 * as the parse functions of shapes, and most pass an optional result through Require, which throws
 * with the offending text when it is empty. Shape::FromText runs such a parser on a fresh default
 * value and boxes the result.
 */
#include "platform/reflect/shape.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tessaly {
namespace {

template <class T>
T Require(const std::optional<T>& value, std::string_view text, std::string_view expected) {
  if (!value) throw Error("\"{}\" is not {}", text, expected);
  return *value;
}

}  // namespace

void ParseInto(bool& value, std::string_view text) {
  // "1" and "0" are settled before ParseBool is asked, and the short circuit keeps "0" from
  // reaching Require.
  value = Trim(text) == "1" || (Trim(text) != "0" && Require(ParseBool(text), text, "true or false"));
}
void ParseInto(int& value, std::string_view text) { value = Require(ParseInt(text), text, "a whole number"); }
void ParseInto(int64_t& value, std::string_view text) { value = Require(ParseInt64(text), text, "a whole number"); }
void ParseInto(float& value, std::string_view text) { value = Require(ParseFloat(text), text, "a number"); }
void ParseInto(double& value, std::string_view text) { value = Require(ParseDouble(text), text, "a number"); }
void ParseInto(std::string& value, std::string_view text) { value = text; }

void ParseInto(Vec2& value, std::string_view text) {
  const std::vector<float> numbers = ParseNumbers(text);
  if (numbers.empty() || numbers.size() > 2) throw Error("\"{}\" is not \"x y\"", text);
  // With a single number, front and back are the same element, so "3" gives (3, 3).
  value = {numbers.front(), numbers.back()};
}

void ParseInto(Rect& value, std::string_view text) {
  const std::vector<float> n = ParseNumbers(text);
  if (n.size() != 4) throw Error("\"{}\" is not \"x y width height\"", text);
  value = Rect::FromSize({n[0], n[1]}, {n[2], n[3]});
}

void ParseInto(Color& value, std::string_view text) {
  const std::vector<std::string> words = Words(text);
  // One word is a colour, and a second word replaces its alpha. No words, or more than two, give
  // an empty optional and so the error.
  value = Require(words.size() == 1 || words.size() == 2 ? Color::Parse(words[0]) : std::nullopt, text, "a colour");
  if (words.size() == 2) ParseInto(value.a, words[1]);
}

int ParseEnumValue(const EnumInfo* enumeration, std::string_view text) {
  // Numbers come first, so they work without an enumeration and are not checked against its
  // members: "2.7" gives 2.
  if (const std::optional<double> number = ParseDouble(text)) return TruncateToInt(*number);
  if (!enumeration) throw Error("\"{}\" is not a number", text);
  std::optional<int> value = enumeration->ValueOf(Trim(text), false);
  // Runs only after a miss, so a match from the first lookup wins over one found here.
  if (!value) value = enumeration->ValueOf(Trim(text), true);
  return Require(value, text, "a member of " + enumeration->name);
}

std::string Shape::Name() const {
  static const std::pair<const std::type_info*, const char*> kNames[] = {
      {&typeid(bool), "Boolean"}, {&typeid(int), "Int32"},          {&typeid(int64_t), "Int64"},
      {&typeid(float), "Single"}, {&typeid(std::string), "String"}, {&typeid(double), "Double"},
      {&typeid(Vec2), "Vector2"},
  };
  for (const auto& [known, name] : kNames) {
    if (*known == *type) return name;
  }
  // The element names itself in turn, so a list of lists of int gives "Int32[][]".
  return kind == Kind::List ? element().Name() + "[]" : TypeName(*type);
}

Value Shape::FromText(std::string_view text) const {
  // All three functions are needed below, and a type that cannot be copied or default-constructed
  // lacks some of them.
  if (!parse || !make || !box) throw Error("{} cannot be written as text", Name());
  // The shared pointer remembers how to destroy the real type behind void, also when parse throws.
  const std::shared_ptr<void> value = make();
  parse(value.get(), text);
  return box(value.get());
}

// These definitions match the extern template declarations in shape.h. A shape declared there but
// not instantiated here can fail to link where it is used.
template const Shape& ShapeOf<bool>();
template const Shape& ShapeOf<int>();
template const Shape& ShapeOf<int64_t>();
template const Shape& ShapeOf<float>();
template const Shape& ShapeOf<double>();
template const Shape& ShapeOf<std::string>();
template const Shape& ShapeOf<Vec2>();
template const Shape& ShapeOf<Color>();
template const Shape& ShapeOf<std::vector<int>>();
template const Shape& ShapeOf<std::vector<std::string>>();

}  // namespace tessaly
