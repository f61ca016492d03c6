// Serves an HttpHandler over real HTTP on the loopback interface.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/web/http.h"

namespace httplib {
class Server;
}

namespace tessaly {

/// Listens on 127.0.0.1 from construction to destruction, on threads of its own.
class HttpListener {
 public:
  /// A request with a longer body is refused with 413 and never reaches the handler.
  static constexpr std::size_t kMaxBodyBytes = 8 << 20;

  /// Port 0 takes any free one. Throws when the port cannot be had.
  explicit HttpListener(HttpHandler handler, int port = 0);
  /// Waits for the requests that are being answered.
  ~HttpListener();

  int Port() const { return port; }
  /// "http://127.0.0.1:<port>"
  std::string Address() const;

 private:
  HttpHandler handler;
  int port;
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
};

}  // namespace tessaly
