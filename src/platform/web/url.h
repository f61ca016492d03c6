// Taking web addresses apart and putting them together.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaly {

/// Escapes all but letters, digits and "-._~", so that the text stays one query value or one path segment.
std::string PercentEncode(std::string_view text);
/// A "%" without two hexadecimal digits after it stays as it is.
std::string PercentDecode(std::string_view text);
/// Escapes only what no address may hold: blanks, control characters and bytes beyond ASCII.
std::string EscapeUrl(std::string_view url);

/// The pieces of an absolute address. All are empty for a text that is none.
struct Url {
  std::string scheme;  ///< Lower case.
  std::string host;    ///< Lower case, without the port.
  std::string port;    ///< Empty unless the address names one.
  std::string path;    ///< Still percent-encoded.
  std::string query;   ///< Without the "?", still percent-encoded.

  static Url Parse(std::string_view text);

  /// "http://example.org:8080"
  std::string Origin() const;
};

/// True for a well-formed http or https address. Ask it of every address that a server hands over.
bool IsHttpUrl(std::string_view url);

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

/// "a=1&b=x%20y", for a query or a form.
std::string EncodeQuery(const QueryPairs& pairs);
/// The reverse of EncodeQuery; "+" also stands for a blank.
QueryPairs DecodeQuery(std::string_view query);

}  // namespace tessaly
