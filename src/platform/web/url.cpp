#include "platform/web/url.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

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

constexpr std::size_t kLongestScheme = 40;
/// What a host name may not hold, once its escapes are decoded.
constexpr std::string_view kNotInHost = " \r\n\t/:#?!@{}[]\\$'\"^`*<>=;,+&()";

bool IsSchemeCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

/// "scheme:", lower-cased and taken off the front of `rest`. Empty when `rest` does not start with one.
std::string TakeScheme(std::string_view& rest) {
  std::size_t length = 0;
  while (length < rest.size() && length < kLongestScheme && IsSchemeCharacter(rest[length])) ++length;
  if (length == 0 || length >= rest.size() || rest[length] != ':') return {};
  std::string scheme(rest.substr(0, length));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  rest.remove_prefix(length + 1);
  return scheme;
}

/// A number as C writes it: decimal, octal after "0", hexadecimal after "0x". Empty unless the whole text is one.
std::optional<unsigned long> ParseNumber(std::string_view text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const unsigned long value = std::strtoul(copy.c_str(), &end, 0);
  if (*end || errno == ERANGE || value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return value;
}

/// A host that is an IPv4 address in any of its shortened or numeric forms ("127.1", "0x7f000001") is written as
/// four decimal bytes. Other hosts stay as they are.
std::string NormalIpv4(const std::string& host) {
  std::vector<unsigned long> parts;
  for (std::string_view rest = host;;) {
    const std::size_t dot = rest.find('.');
    const auto part = ParseNumber(rest.substr(0, dot));
    if (!part || parts.size() == 4) return host;
    parts.push_back(*part);
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  // All but the last part are one byte each; the last fills the bytes that are left.
  const std::size_t last = parts.size() - 1;
  if (std::any_of(parts.begin(), parts.begin() + last, [](unsigned long part) { return part > 0xff; })) return host;
  if (parts[last] >> (8 * (4 - last))) return host;
  uint32_t address = parts[last];
  for (std::size_t i = 0; i < last; ++i) address |= parts[i] << (8 * (3 - i));
  return fmt::format("{}.{}.{}.{}", address >> 24, (address >> 16) & 0xff, (address >> 8) & 0xff, address & 0xff);
}

/// "[::1]": brackets around an IPv6 address, which is written in its shortest form when it is not already. A zone
/// ("[fe80::1%25eth0]") is left out.
std::optional<std::string> NormalIpv6(std::string_view host) {
  if (host.size() < 4 || host.back() != ']') return std::nullopt;
  std::string_view inside = host.substr(1, host.size() - 2);
  if (const std::size_t percent = inside.find('%'); percent != std::string_view::npos) {
    if (percent + 1 == inside.size()) return std::nullopt;
    inside = inside.substr(0, percent);
  }
  const std::string address(inside);
  if (address.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos) return std::nullopt;
  in6_addr binary{};
  if (inet_pton(AF_INET6, address.c_str(), &binary) != 1) return std::nullopt;
  char shortest[INET6_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET6, &binary, shortest, sizeof shortest) && std::strlen(shortest) < address.size()) {
    return fmt::format("[{}]", shortest);
  }
  return fmt::format("[{}]", address);
}

/// "user@host:port", of which only the host and the port count. Fills `url` and says whether both are sound.
bool ReadAuthority(std::string_view authority, Url& url) {
  if (const std::size_t at = authority.find('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  const std::size_t portStart = authority.starts_with('[')
                                    ? authority.find(':', std::min(authority.find(']'), authority.size()))
                                    : authority.rfind(':');
  if (portStart != std::string_view::npos) {
    host = authority.substr(0, portStart);
    const std::string_view port = authority.substr(portStart + 1);
    if (!port.empty()) {
      unsigned long number = 0;
      const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
      if (error != std::errc() || end != port.data() + port.size() || number > 0xffff) return false;
      url.port = std::to_string(number);
    }
  }
  if (host.starts_with('[')) {
    const auto address = NormalIpv6(host);
    if (!address) return false;
    url.host = *address;
  } else {
    // Escapes in a host stand for what they encode, and that must be fit for a host.
    const std::string decoded = PercentDecode(host);
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    if (decoded.empty() || decoded.find_first_of(kNotInHost) != std::string::npos ||
        std::ranges::any_of(decoded, isControl)) {
      return false;
    }
    url.host = NormalIpv4(decoded);
  }
  return true;
}

/// "file:/path" and "file:///path" have no host, and "file://localhost/path" names this machine. Takes the "//" and the
/// host off `rest`, and says whether they are sound.
bool ReadFileAddress(std::string_view& rest) {
  if (rest.size() < 2) return false;
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    if (!rest.starts_with('/')) {
      if (!rest.starts_with("localhost/") && !rest.starts_with("127.0.0.1/")) return false;
      rest.remove_prefix(rest.find('/'));
    }
  }
  return true;
}

/// The path, query and fragment that end an address. An empty path is "/".
void ReadPath(std::string_view rest, Url& url) {
  rest = rest.substr(0, rest.find('#'));
  if (const std::size_t mark = rest.find('?'); mark != std::string_view::npos) {
    url.query = rest.substr(mark + 1);
    rest = rest.substr(0, mark);
  }
  url.path = rest.empty() ? "/" : std::string(rest);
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
  const std::string escaped = EscapeUrl(text);
  std::string_view rest = escaped;
  Url parsed;
  parsed.scheme = TakeScheme(rest);
  if (parsed.scheme.empty()) return {};
  if (parsed.scheme == "file") {
    if (!ReadFileAddress(rest)) return {};
  } else {
    // One to three slashes; "http:/host" and "http:///host" are taken as the writer meant them.
    const std::size_t slashes = std::min(rest.find_first_not_of('/'), rest.size());
    if (slashes < 1 || slashes > 3) return {};
    rest.remove_prefix(slashes);
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    if (!ReadAuthority(rest.substr(0, authorityEnd), parsed)) return {};
    rest.remove_prefix(authorityEnd);
  }
  ReadPath(rest, parsed);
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
