/*
 * Turns text from clients into JSON values, reads single members out of them, and writes values
 * back as text. A depth scan runs before the parser builds anything. A check that fails throws a
 * `Refusal`, which `Router::Dispatch` turns into a reply.
 */
#include "backend/kit/json.h"

#include <fmt/format.h>

#include "backend/kit/router.h"

namespace tessaly::backend {
namespace {

/// Copying and writing a value recurse once for each level.
constexpr int kMaxDepth = 32;

// Brackets inside a text do not count, so `"[["` has depth 0. The scan stops at the 33rd open
// level and leaves bad syntax to the parser.
bool IsTooDeep(std::string_view text) {
  int depth = 0;
  bool inText = false;
  for (std::size_t i = 0; i < text.size() && depth <= kMaxDepth; ++i) {
    const char c = text[i];
    if (c == '"') {
      inText = !inText;
    } else if (inText) {
      // Steps over the character after a backslash, so that an escaped quote does not end the
      // text.
      i += c == '\\';
    } else {
      depth += (c == '[' || c == '{') - (c == ']' || c == '}');
    }
  }
  return depth > kMaxDepth;
}

}  // namespace

Json ParseJson(std::string_view text, std::string_view what) {
  if (IsTooDeep(text)) throw Refusal(400, fmt::format("{} is nested too deeply", what));
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) throw Refusal(400, fmt::format("{} is not valid JSON", what));
  return value;
}

Json ParseObject(std::string_view text, std::string_view what) {
  Json value = ParseJson(text, what);
  if (!value.is_object()) throw Refusal(400, fmt::format("{} is not a JSON object", what));
  return value;
}

const Json& Member(const Json& object, const char* key) {
  // Static, because callers get a reference. A reference to a found member lives only as long as
  // `object`.
  static const Json kNull;
  const auto member = object.find(key);
  return member == object.end() ? kNull : *member;
}

std::string TextOf(const Json& object, const char* key) {
  const Json& member = Member(object, key);
  if (member.is_null()) return {};
  if (!member.is_string()) throw Refusal(400, fmt::format("\"{}\" must be a text", key));
  return member.get<std::string>();
}

std::string RequiredText(const Json& object, const char* key) {
  std::string text = TextOf(object, key);
  if (text.empty()) throw Refusal(400, fmt::format("\"{}\" is missing", key));
  return text;
}

std::int64_t WholeNumber(const Json& value, const char* name) {
  // Compared as doubles, so that an unsigned value beyond the signed 64-bit range cannot wrap into
  // bounds. 1.0 is refused, since the parser holds it as floating point.
  if (!value.is_number_integer() || value.get<double>() < INT32_MIN || value.get<double>() > INT32_MAX) {
    throw Refusal(400, fmt::format("\"{}\" must be a whole number of 32 bits", name));
  }
  return value.get<std::int64_t>();
}

std::int64_t IntOf(const Json& object, const char* key, std::int64_t fallback) {
  const Json& member = Member(object, key);
  return member.is_null() ? fallback : WholeNumber(member, key);
}

// Bytes that are not UTF-8 become the replacement character, where `dump` would throw by default.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

HttpReply Refusal::AsReply() const {
  const Json body = {{"error", StatusPhrase(status)}, {"message", what()}, {"statusCode", std::to_string(status)}};
  return HttpReply::Json(Dump(body), status);
}

}  // namespace tessaly::backend
