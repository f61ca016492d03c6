// The socket.io 0.9 client: a handshake over HTTP, then a WebSocket with endpoints, JSON messages and events.
#pragma once

#include <atomic>
#include <map>
#include <mutex>

#include "platform/sockets/web_socket.h"

namespace tessaly {

struct LegacySocketMessage {
  /// The name of an event; or "open", "connect", "disconnect", or "message" for a plain one.
  std::string event;
  std::string firstArgument;  ///< As JSON; empty when there is none.
  std::string text;           ///< The whole frame.
};

/// Make and destroy it on the main thread; the rest may be called from any. Every handler, acknowledgements included,
/// runs on the client's own thread. Destruction waits for a running one, so hold no lock then that a handler takes.
class LegacySocketClient {
 public:
  /// Gets the first argument as JSON, or an empty text.
  using AckHandler = std::function<void(const std::string&)>;

  struct Handlers {
    std::function<void(LegacySocketClient&)> opened;
    std::function<void(LegacySocketMessage)> message;
    std::function<void()> closed;
    std::function<void(int attempt)> retry;
    std::function<void(const std::string& reason)> error;
  };

  class Endpoint {
   public:
    Endpoint(LegacySocketClient& client, std::string name) : client(client), name(std::move(name)) {}

    void Emit(const std::string& event, std::string_view jsonArgument, AckHandler acknowledged);
    void SendJson(std::string_view json);

   private:
    LegacySocketClient& client;
    std::string name;
  };

  /// A failed opening is tried again `retryAttempts` times. A lost connection never is.
  LegacySocketClient(const std::string& url, int retryAttempts, Handlers handlers);
  ~LegacySocketClient();

  void Connect();
  /// Joins an endpoint, which lasts as long as the client.
  Endpoint& Connect(const std::string& endpoint);
  bool IsConnected() const { return connected; }

 private:
  void OnHandshake(const std::string& answer);
  void OnOpened();
  void OnFrame(const std::string& text);
  void OnAcknowledged(std::string_view data);
  void OnFailed(const std::string& reason);
  void OnClosed();

  const std::string origin;
  const int retryAttempts;
  const Handlers handlers;
  int retries = 0;
  std::atomic<bool> connected = false;

  std::mutex mutex;  ///< Guards the next three.
  std::map<std::string, Endpoint> endpoints;
  std::map<int, AckHandler> acknowledgements;
  int lastId = 0;

  WebSocket wire;  ///< Last, so that its handlers have stopped before the rest goes.
};

}  // namespace tessaly
