// Serves an HttpHandler over real HTTP on the loopback interface.
#pragma once

#include <memory>
#include <string>

#include "platform/web/http.h"

namespace tessaly {

/// Listens on 127.0.0.1 from construction to destruction, on threads of its own. One thread waits on every connection
/// at once, so a client that is slow or silent costs its own connection and nobody else's; the handler runs on a pool
/// of workers, since it may wait for a disk or a test. A request must arrive whole within a few seconds of its
/// connection, and a silent connection is then closed.
class HttpListener {
 public:
  /// A request with a longer body is refused with 413 and never reaches the handler.
  static constexpr std::size_t kMaxBodyBytes = 8 << 20;

  /// The largest body that a request may bring, told from its method, address and headers alone: one that declares
  /// more is refused from its head, before its body comes. Called on the listener's own thread; it must not wait.
  using BodyLimit = std::function<std::size_t(const HttpRequest& head)>;

  /// Port 0 takes any free one. Throws when the port cannot be had. Without `bodyLimit` every request may bring
  /// `kMaxBodyBytes`.
  explicit HttpListener(HttpHandler handler, int port = 0, BodyLimit bodyLimit = {});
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
