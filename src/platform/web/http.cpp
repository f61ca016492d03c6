/*
 * Implements the lookups and conversions on HTTP records that clients and servers share. Header
 * access goes through one case-blind predicate, so Set, Remove, Has and Get agree on which lines
 * match. Requests parse their address anew at each call to Path or Query, and replies decode their
 * text on demand, leaving the stored body as it came.
 */
#include "platform/web/http.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/web/url.h"

namespace tessaly {
namespace {

// The predicate holds only a view of the name, so it must not outlive the caller's string.
auto Named(std::string_view name) {
  return [name](const HttpHeaders::Line& line) { return EqualsIgnoreCase(line.first, name); };
}

/// In lower case; empty when the media type declares none.
std::string CharacterSet(const std::string& contentType) {
  constexpr std::string_view kKey = "charset=";
  // Lower case comes first, so that `text/html; Charset="ISO-8859-1"` gives `iso-8859-1`.
  for (const std::string& parameter : Split(ToLower(contentType), ';')) {
    if (Trim(parameter).starts_with(kKey)) return Replace(Trim(parameter).substr(kKey.size()), "\"", "");
  }
  return {};
}

}  // namespace

bool HttpHeaders::IsValid(std::string_view name, std::string_view value) {
  const auto fitsAName = [](unsigned char c) {
    // The bound of 128 keeps letters of the current locale out; only ASCII ones fit a header name.
    return (c < 128 && std::isalnum(c)) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
  };
  // The explicit length of 3 is needed because a plain literal would end at its NUL, which would
  // then go unchecked.
  return !name.empty() && std::ranges::all_of(name, fitsAName) &&
         value.find_first_of(std::string_view("\r\n\0", 3)) == value.npos;
}

void HttpHeaders::Set(std::string name, std::string value) {
  // Removal must come first: Add moves the name away, and the new line would itself match.
  Remove(name);
  Add(std::move(name), std::move(value));
}

void HttpHeaders::Remove(std::string_view name) { std::erase_if(lines, Named(name)); }

bool HttpHeaders::Has(std::string_view name) const { return std::ranges::any_of(lines, Named(name)); }

std::string HttpHeaders::Get(std::string_view name) const {
  const auto line = std::ranges::find_if(lines, Named(name));
  return line == lines.end() ? std::string() : line->second;
}

std::string HttpRequest::Path() const { return PercentDecode(Url::Parse(url).path); }

std::string HttpRequest::Query(std::string_view key) const {
  for (auto& [name, value] : DecodeQuery(Url::Parse(url).query)) {
    // A structured binding is not moved implicitly on return, so the move spares a copy.
    if (name == key) return std::move(value);
  }
  return {};
}

HttpReply HttpReply::Of(std::string body, std::string contentType, int status) {
  return {.status = status, .headers = {{"Content-Type", std::move(contentType)}}, .body = std::move(body)};
}

std::optional<std::int64_t> HttpReply::DeclaredLength() const {
  const std::optional<std::int64_t> length = ParseInt64(headers.Get("Content-Length"));
  // An empty optional compares less than any number, so a missing length and a negative one both
  // end as nullopt.
  return length >= 0 ? length : std::nullopt;
}

std::string HttpReply::Text() const {
  std::string text;
  if (const std::string set = CharacterSet(headers.Get("Content-Type")); !set.empty() && set != "utf-8") {
    // ICU yields an empty string when it has no converter for the name, which leads to the
    // fallback below.
    icu::UnicodeString(body.data(), static_cast<int>(body.size()), set.c_str()).toUTF8String(text);
  }
  if (text.empty()) text = body;  // Also for a character set that nobody knows.
  // Checked after the conversion, so that a mark carried over from another character set goes too.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

HttpReply CallHandler(const HttpHandler& handler, const HttpRequest& request) {
  // The failure reply is in place before the call; only a handler that returns normally replaces
  // it.
  HttpReply reply = HttpReply::Json(R"({"message":"The server failed; its log says why"})", 500);
  // The label has the path without the query, which keeps query values out of it.
  Guarded(request.method + " " + Url::Parse(request.url).path, [&] { reply = handler(request); });
  return reply;
}

std::string_view StatusPhrase(int status) {
  static constexpr std::pair<int, std::string_view> kPhrases[] = {
      {200, "OK"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {413, "Payload Too Large"},
      {429, "Too Many Requests"},
      {500, "Internal Server Error"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {504, "Gateway Timeout"},
  };
  for (const auto& [known, phrase] : kPhrases) {
    if (known == status) return phrase;
  }
  // Callers must cope with an empty phrase, as for 418.
  return {};
}

}  // namespace tessaly
