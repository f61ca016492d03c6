// Finds the route of a request, and turns a route's refusal into a reply.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "platform/web/http.h"

namespace tessaly::backend {

/// Thrown by a route that will not do what it was asked.
class Refusal : public std::runtime_error {
 public:
  Refusal(int status, const std::string& message) : std::runtime_error(message), status(status) {}

  HttpReply AsReply() const;

 private:
  int status;
};

/// A request that has found its route.
struct Call {
  const HttpRequest& request;
  std::string wildcard;  ///< What the pattern's "*" or "**" stood for.

  /// The address under which the caller reached this server, to build links from.
  std::string Origin() const;
  /// A whole number of the query, kept within bounds. Refuses any other text.
  int QueryInt(std::string_view key, int fallback, int least, int most) const;
};

class Router {
 public:
  using Route = std::function<HttpReply(const Call&)>;
  /// Refuses, by throwing `Refusal`, a request that its head alone shows to be refused, as one without a valid token.
  using HeadCheck = std::function<void(const HttpRequest& head)>;
  /// A heavy route spends most of its time computing, as the hashing of a password does.
  enum class Cost { Light, Heavy };
  static constexpr std::size_t kMaxBodyBytes = 1 << 20;

  struct PostOptions {
    std::size_t maxBodyBytes = kMaxBodyBytes;
    HeadCheck headCheck;
    Cost cost = Cost::Light;
  };

  /// A pattern may hold one "*", which stands for a non-empty text without "/", or end in "**", which stands for the
  /// rest of the path. The first pattern that fits is taken.
  void Get(std::string pattern, Route route);
  void Post(std::string pattern, Route route, PostOptions options);
  void Post(std::string pattern, Route route) { Post(std::move(pattern), std::move(route), PostOptions()); }

  HttpReply Dispatch(const HttpRequest& request) const;
  /// The largest body that the route of this head takes; `kMaxBodyBytes` when no route fits.
  std::size_t MaxBodyBytes(const HttpRequest& head) const;
  /// The refusal that the head alone earns, before any body is read; nothing when the route takes the body.
  std::optional<HttpReply> RefuseFromHead(const HttpRequest& head) const;
  bool IsHeavy(const HttpRequest& head) const;

 private:
  struct Entry {
    std::string_view method;
    std::string pattern;
    Route route;
    PostOptions options;
  };

  /// The route of a request, with what its wildcard stood for; null when none fits, and then whether the path fitted
  /// a route of another method.
  const Entry* Find(const HttpRequest& request, std::string& wildcard, bool& pathIsKnown) const;
  HttpReply Follow(const HttpRequest& request) const;

  std::vector<Entry> entries;
};

/// Refuses with 401 unless the two are equal. `what` names the key in the message.
void RequireKey(std::string_view given, std::string_view expected, std::string_view what);

/// The server's clock.
std::int64_t UnixMilliseconds();
inline std::int64_t UnixSeconds() { return UnixMilliseconds() / 1000; }

}  // namespace tessaly::backend
