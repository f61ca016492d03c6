// HTTP as plain records. The client, the listener and the in-process route all speak in these.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaly {

/// Header lines in the order in which they were added. Names compare without regard to case.
class HttpHeaders {
 public:
  using Line = std::pair<std::string, std::string>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Line> lines) : lines(lines) {}

  /// False for a name that is no token and for a value with CR, LF or NUL. A request with such a line is not sent.
  static bool IsValid(std::string_view name, std::string_view value);

  void Add(std::string name, std::string value) { lines.emplace_back(std::move(name), std::move(value)); }
  /// Removes every line of that name, then appends this one.
  void Set(std::string name, std::string value);
  void Remove(std::string_view name);

  bool Has(std::string_view name) const;
  /// The first value of that name; empty when there is none.
  std::string Get(std::string_view name) const;

  auto begin() const { return lines.begin(); }
  auto end() const { return lines.end(); }
  std::size_t size() const { return lines.size(); }

 private:
  std::vector<Line> lines;
};

struct HttpRequest {
  std::string method = "GET";
  std::string url{};  ///< The whole address, on a server too.
  HttpHeaders headers{};
  std::string body{};

  /// The path of the address, percent-decoded.
  std::string Path() const;
  /// The decoded value of a query key; empty when the key is absent.
  std::string Query(std::string_view key) const;
};

struct HttpReply {
  int status = 200;
  HttpHeaders headers{};
  std::string body{};
  /// Lets a listener send the body bit by bit. Given the bytes sent so far it answers how many may follow now, and it
  /// may block; 0 cuts the connection.
  std::function<std::size_t(std::size_t sent)> pace{};

  static HttpReply Of(std::string body, std::string contentType, int status = 200);
  static HttpReply Json(std::string body, int status = 200) { return Of(std::move(body), "application/json", status); }

  bool IsSuccess() const { return status >= 200 && status < 300; }
  /// What "Content-Length" declares.
  std::optional<std::int64_t> DeclaredLength() const;
  /// The body in UTF-8, converted from the declared character set and without a byte-order mark.
  std::string Text() const;
};

/// A server. It is called off the main thread, and by a listener from several threads at once.
using HttpHandler = std::function<HttpReply(const HttpRequest&)>;

/// Calls the handler, and turns an exception that leaves it into a logged status 500.
HttpReply CallHandler(const HttpHandler& handler, const HttpRequest& request);

/// "Not Found" for 404; empty for a rare status.
std::string_view StatusPhrase(int status);

}  // namespace tessaly
