#include "platform/web/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

namespace tessaly {
namespace {

template <class Keep>
std::string Escape(std::string_view text, Keep keep) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string escaped;
  for (const unsigned char c : text) {
    if (keep(c)) {
      escaped += static_cast<char>(c);
    } else {
      escaped += {'%', kDigits[c >> 4], kDigits[c & 15]};
    }
  }
  return escaped;
}

std::string Piece(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return {};
  const std::unique_ptr<char, decltype(&curl_free)> owner(text, &curl_free);
  return text;
}

std::string DecodeQueryText(std::string_view text) {
  std::string spaced(text);
  std::ranges::replace(spaced, '+', ' ');
  return PercentDecode(spaced);
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  return Escape(text, [](unsigned char c) {
    return (c < 128 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~';
  });
}

std::string EscapeUrl(std::string_view url) {
  return Escape(url, [](unsigned char c) { return c > ' ' && c < 127; });
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char byte = 0;
    const char* digits = text.data() + i + 1;
    if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
      decoded += static_cast<char>(byte);
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

Url Url::Parse(std::string_view text) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  constexpr unsigned kFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS;
  if (curl_url_set(url.get(), CURLUPART_URL, EscapeUrl(text).c_str(), kFlags) != CURLUE_OK) return {};
  Url parsed{Piece(url.get(), CURLUPART_SCHEME), Piece(url.get(), CURLUPART_HOST), Piece(url.get(), CURLUPART_PORT),
             Piece(url.get(), CURLUPART_PATH), Piece(url.get(), CURLUPART_QUERY)};
  for (char& c : parsed.host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return parsed;
}

std::string Url::Origin() const {
  if (scheme.empty()) return {};
  return scheme + "://" + host + (port.empty() ? "" : ":" + port);
}

bool IsHttpUrl(std::string_view url) {
  const Url parsed = Url::Parse(url);
  return (parsed.scheme == "http" || parsed.scheme == "https") && !parsed.host.empty();
}

std::string EncodeQuery(const QueryPairs& pairs) {
  std::string query;
  for (const auto& [key, value] : pairs) {
    if (!query.empty()) query += '&';
    query += PercentEncode(key) + '=' + PercentEncode(value);
  }
  return query;
}

QueryPairs DecodeQuery(std::string_view query) {
  QueryPairs pairs;
  while (!query.empty()) {
    const std::string_view pair = query.substr(0, query.find('&'));
    query.remove_prefix(std::min(query.size(), pair.size() + 1));
    if (pair.empty()) continue;
    const std::string_view key = pair.substr(0, pair.find('='));
    pairs.emplace_back(DecodeQueryText(key), DecodeQueryText(pair.substr(std::min(pair.size(), key.size() + 1))));
  }
  return pairs;
}

}  // namespace tessaly
