/*
 * Turns a typed line into tokens, and tokens into values of a wanted type. SplitParams takes
 * tokens off the front of the line, and uses itself again for what stands in round brackets.
 * ConvertToType then matches tokens to a Shape, and ReadArray calls it back for each element. The
 * index moves only when a conversion succeeds, so a caller can read several values in turn from
 * one list. Text that does not fit gives an empty optional.
 */
#include "devtools/console/command_line.h"

#include <algorithm>

#include "platform/base/text.h"

namespace tessaly::devtools {
namespace {

using Kind = CommandToken::Kind;
using Tokens = std::span<const CommandToken>;
// The same value that find returns, so a failed search passes through as "not closed".
constexpr size_t kNone = std::string_view::npos;

// Starts at 1 to skip the opening quote, and passes quotes that follow a backslash: in "a\"b" it
// skips the one at 3 and returns 5.
size_t ClosingQuote(std::string_view rest) {
  size_t at = rest.find('"', 1);
  while (at != kNone && rest[at - 1] == '\\') at = rest.find('"', at + 1);
  return at;
}

// Counts only brackets of the kind that rest begins with. For [a [b] c] the depth goes 1, 2, 1, 0,
// and the answer is 8.
size_t ClosingBracket(std::string_view rest, char closing) {
  int depth = 0;
  for (size_t at = 0; at < rest.size(); ++at) {
    if (rest[at] == rest.front()) ++depth;
    if (rest[at] == closing && --depth == 0) return at;
  }
  return kNone;
}

/// Where the quote or bracket that `rest` begins with is closed.
size_t EndOfEnclosure(std::string_view rest) {
  if (rest.front() == '"') return ClosingQuote(rest);
  if (rest.front() == '[') return ClosingBracket(rest, ']');
  if (rest.front() == '{') return ClosingBracket(rest, '}');
  return rest.front() == '(' ? rest.find(')') : kNone;
}

/// Takes one token from the front of `rest`.
CommandToken ParseCommandParameter(std::string_view& rest) {
  const size_t end = EndOfEnclosure(rest);
  if (end == kNone) {
    // A plain word, or an opening mark that is never closed, runs to the next space or the end. As
    // rest is trimmed and not empty, the word has at least one character, which keeps the loop in
    // SplitParams from standing still.
    const std::string word(rest.substr(0, rest.find(' ')));
    rest.remove_prefix(word.size());
    return {Kind::Text, word};
  }
  // Saved before rest moves on, since its front then belongs to the next token or no longer
  // exists.
  const char opening = rest.front();
  const std::string_view inside = rest.substr(1, end - 1);
  rest.remove_prefix(end + 1);
  if (opening == '"') return {Kind::Text, Replace(inside, "\\\"", "\"")};
  if (opening == '(') return {Kind::Group, "", SplitParams(inside)};
  // Square and curly brackets stay unsplit: [add 1 2] is one token with the text "add 1 2".
  return {Kind::Command, std::string(Trim(inside))};
}

// Bool is left out because Convert<bool> reads it, with words such as "on" and "yes".
bool HasTextForm(const Shape& type) {
  using enum Shape::Kind;
  return type.kind == Integer || type.kind == Real || type.kind == Text || type.kind == Enum;
}

std::optional<Value> ReadText(const CommandToken& token, const Shape& type) {
  if (token.kind != Kind::Text) return std::nullopt;
  try {
    return type.FromText(token.text);
  } catch (const std::exception&) {
    // Text that the type cannot read becomes an ordinary "no value", which callers test for.
    return std::nullopt;
  }
}

std::optional<Value> ReadVector(Tokens pair) {
  if (pair.size() != 2) return std::nullopt;
  const auto x = ReadText(pair[0], ShapeOf<float>()), y = ReadText(pair[1], ShapeOf<float>());
  if (!x || !y) return std::nullopt;
  return Value(Vec2(x->As<float>(), y->As<float>()));
}

/// The console's own converters, for the types that have no text form. Each reads at `index`, which is in range, and
/// moves past what it used.
template <class Result>
std::optional<Value> Convert(Tokens tokens, size_t& index);

/// 1, yes, on and true, or their opposites, in any case.
template <>
std::optional<Value> Convert<bool>(Tokens tokens, size_t& index) {
  static constexpr std::pair<const char*, bool> kWords[] = {{"1", true},    {"yes", true},   {"on", true},
                                                            {"true", true}, {"0", false},    {"no", false},
                                                            {"off", false}, {"false", false}};
  const CommandToken& token = tokens[index];
  for (const auto& [word, on] : kWords) {
    if (token.kind == Kind::Text && EqualsIgnoreCase(token.text, word)) {
      ++index;
      return Value(on);
    }
  }
  return std::nullopt;
}

/// A group of two numbers, or two numbers in a row.
template <>
std::optional<Value> Convert<Vec2>(Tokens tokens, size_t& index) {
  const bool group = tokens[index].kind == Kind::Group;
  std::optional<Value> vector = group                       ? ReadVector(tokens[index].items)
                                : index + 1 < tokens.size() ? ReadVector(tokens.subspan(index, 2))
                                                            : std::nullopt;
  // (1 2) is one token and 1 2 is two; on failure the index stays where it was.
  if (vector) index += group ? 1 : 2;
  return vector;
}

/// The array is as long as the group, so an element made of two items is followed by a default one.
std::optional<Value> ReadArray(const CommandToken& group, const Shape& type) {
  if (group.kind != Kind::Group) return std::nullopt;
  const std::shared_ptr<void> array = type.make();
  // Every successful conversion moves the index, so the loop ends. For (1 2 3 4) read as Vec2, the
  // first element uses items 0 and 1 and one default follows; the second does the same, making
  // four entries.
  for (size_t index = 0; index < group.items.size();) {
    size_t filled = index;
    const std::optional<Value> element = ConsoleTypeConversion::ConvertToType(group.items, index, type.element());
    // One unreadable element discards the whole array.
    if (!element) return std::nullopt;
    type.element().unbox(type.add(array.get(), nullptr), *element);
    while (++filled < index) type.add(array.get(), nullptr);
  }
  return type.box(array.get());
}

}  // namespace

std::string CommandToken::ToText() const { return kind == Kind::Group ? "Object[]" : text; }

// Trimming before each token swallows repeated spaces, and a blank line gives no tokens.
CommandTokens SplitParams(std::string_view line) {
  CommandTokens tokens;
  while (!(line = Trim(line)).empty()) tokens.push_back(ParseCommandParameter(line));
  return tokens;
}

// Judges the type alone, not any tokens, and looks through one level of list: a list of Vec2
// passes, a list of lists does not.
bool ConsoleTypeConversion::CanConvertTo(const Shape& type) {
  const Shape& single = type.kind == Shape::Kind::List ? type.element() : type;
  return HasTextForm(single) || single.kind == Shape::Kind::Bool || *single.type == typeid(Vec2);
}

std::optional<Value> ConsoleTypeConversion::ConvertToType(Tokens tokens, size_t& index, const Shape& type) {
  // The converters below index without checking and rely on this test.
  if (index >= tokens.size()) return std::nullopt;
  if (type.kind == Shape::Kind::Bool) return Convert<bool>(tokens, index);
  if (*type.type == typeid(Vec2)) return Convert<Vec2>(tokens, index);
  std::optional<Value> value = HasTextForm(type)                ? ReadText(tokens[index], type)
                               : type.kind == Shape::Kind::List ? ReadArray(tokens[index], type)
                                                                : std::nullopt;
  // Text and arrays use exactly one token; bool and Vec2 returned earlier because their converters
  // move the index themselves.
  if (value) ++index;
  return value;
}

}  // namespace tessaly::devtools
