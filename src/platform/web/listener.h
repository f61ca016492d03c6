// Serves an HttpHandler over real HTTP on the loopback interface.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/web/http.h"

namespace tessaly {

/// Listens on 127.0.0.1 from construction to destruction, on threads of its own. One thread waits on every connection
/// at once, so a client that is slow or silent costs its own connection and nobody else's; the handler runs on a pool
/// of workers, since it may wait for a disk or a test. A head must arrive whole within a few seconds of its
/// connection, and a silent connection is then closed; a body that stops coming for a few seconds, or comes far more
/// slowly than any real client sends, is cut with 408. The request is routed by its target alone: the Host header,
/// which may be empty, only names the origin that the handler builds links from.
class HttpListener {
 public:
  /// A request with a longer body is refused with 413 and never reaches the handler.
  static constexpr std::size_t kMaxBodyBytes = 8 << 20;
  /// The bytes of the bodies that have come and are held, together. A body whose next piece would pass it gets 503;
  /// a share of it is kept for small bodies, as a sign-in or an event post, which large ones can never take.
  static constexpr std::size_t kMaxBodyBytesInFlight = 64 << 20;
  static constexpr std::size_t kSmallBodyBytes = 64 << 10, kSmallBodyShare = 16 << 20;
  /// Heavy requests whose body has come, being answered or waiting for their own workers; one past them gets 503.
  static constexpr std::size_t kHeavyWorkers = 2, kMaxHeavyRequests = 16;

  /// The largest body that a request may bring, told from its method, address and headers alone: one that declares
  /// more is refused from its head, before its body comes. Called on the listener's own thread; it must not wait.
  using BodyLimit = std::function<std::size_t(const HttpRequest& head)>;
  /// The reply that a head earns before its body is read, as for a token that is no good; nothing lets the body
  /// come. Called on a worker.
  using HeadCheck = std::function<std::optional<HttpReply>(const HttpRequest& head)>;
  /// Whether a request spends its time computing, as the hashing of a password does. Those run on a few workers of
  /// their own, so that the others keep serving. Called on the listener's own thread; it must not wait.
  using IsHeavy = std::function<bool(const HttpRequest& head)>;

  /// What the listener asks of the handler's routes before it reads a body. Each may be left empty.
  struct Guards {
    BodyLimit bodyLimit;  ///< Without it every request may bring `kMaxBodyBytes`.
    HeadCheck refuseFromHead;
    IsHeavy isHeavy;
  };

  /// Port 0 takes any free one. Throws when the port cannot be had.
  explicit HttpListener(HttpHandler handler, int port = 0, Guards guards = {});
  /// Waits for the requests that are being answered.
  ~HttpListener();

  int Port() const { return port; }
  /// "http://127.0.0.1:<port>"
  std::string Address() const;

 private:
  struct Loop;

  int port;
  std::unique_ptr<Loop> loop;
};

}  // namespace tessaly
