// One WebSocket connection on a thread of its own, plain or over TLS. The two socket.io clients stand on it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tessaly {

/// Make and destroy it on the main thread; the rest may be called from any, the handlers included. Addresses are
/// written with http or https.
class WebSocket {
 public:
  struct Frame {
    std::string data;
    bool binary = false;
  };

  /// All run on the socket's thread.
  struct Handlers {
    std::function<void()> opened;
    std::function<void(Frame)> received;
    std::function<void(const std::string& reason)> failed;  ///< A `Fetch` or an `Open` came to nothing.
    std::function<void()> closed;                           ///< An open connection was lost.
  };

  explicit WebSocket(Handlers handlers);
  /// Waits for a running handler and calls no other. What is still queued goes out in the background.
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;

  /// A GET ahead of `Open`, for a protocol that shakes hands over HTTP. `then` is a handler too, and gets the body.
  void Fetch(std::string url, std::function<void(const std::string&)> then);
  void Open(std::string url);
  /// In order. Frames wait for the opening.
  void Send(Frame frame);

  /// Sends a text again and again, even while the game is paused.
  void Repeat(std::string text, double seconds);
  /// Gives up on a peer that says nothing for this long, whether the connection is open yet or not. 0 never does.
  void LimitSilence(double seconds);

 private:
  class Connection;

  std::shared_ptr<Connection> connection;
};

}  // namespace tessaly
