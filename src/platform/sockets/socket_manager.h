// The current socket.io client: protocol 4 over Engine.IO 3, on a WebSocket from the start. It never reconnects.
// It belongs to the main thread, and every callback runs there.
#pragma once

#include <map>
#include <optional>

#include "platform/base/bytes.h"
#include "platform/base/event.h"
#include "platform/sockets/web_socket.h"
#include "platform/time/routine.h"

namespace tessaly {

class SocketManager;

/// What comes with an event or an acknowledgement.
struct SocketPacket {
  std::string text;  ///< The arguments as JSON, or the reason of a failure.
  std::vector<Bytes> attachments;
};

/// One namespace of a connection. Besides the server's own events it raises "connect" and "disconnect".
class NamespaceSocket {
 public:
  using Handler = Callback<const SocketPacket&>;

  NamespaceSocket(SocketManager& manager, std::string name) : manager(manager), name(std::move(name)) {}

  void On(const std::string& event, Handler handler) { handlers[event].Add(std::move(handler)); }
  /// Removes every handler, and forgets the acknowledgements that are still out.
  void Off();

  /// An event whose one argument is binary. It waits until the namespace is joined.
  void Emit(const std::string& event, ByteView attachment, Handler acknowledged);
  void Disconnect();

 private:
  friend class SocketManager;

  void Raise(const std::string& event, const SocketPacket& packet = {});
  void Flush();
  void OnJoined();
  void OnLeft();
  void OnAcknowledged(int id, const SocketPacket& packet);

  SocketManager& manager;
  std::string name;
  bool connected = false;
  int lastId = 0;
  std::map<std::string, Event<const SocketPacket&>> handlers;
  std::map<int, Handler> acknowledgements;
  std::vector<WebSocket::Frame> waiting;
};

/// One connection and its namespaces. Keep it in a `shared_ptr`: a callback may then close it and let it go.
class SocketManager : public Object, public std::enable_shared_from_this<SocketManager> {
 public:
  /// Seconds of real time from `Open` until every namespace must be joined, for all connections.
  static inline float connectTimeout = 20;

  /// `uri` ends in "socket.io/". Nothing is opened yet.
  explicit SocketManager(std::string uri) : uri(std::move(uri)) {}

  /// The root socket also hears of the connection as a whole: "error" (a refusal, or a broken packet),
  /// "connect_error", "connect_timeout", and "reconnect_failed" once a connection has failed or is lost.
  NamespaceSocket& Root() { return Socket("/"); }
  /// Ask for each namespace before `Open`.
  NamespaceSocket& Socket(const std::string& name);

  /// A manager opens once.
  void Open();
  /// Raises nothing, now or later.
  void Close();

 private:
  friend class NamespaceSocket;

  enum class PacketType { Connect, Disconnect, Event, Ack, Error, BinaryEvent, BinaryAck };

  struct Incoming {
    PacketType type{};
    size_t attachmentCount = 0;
    std::string space = "/";
    std::optional<int> id;
    SocketPacket packet;
  };

  static Incoming Parse(std::string_view text);

  void Send(WebSocket::Frame frame);
  void OnFrame(const WebSocket::Frame& frame);
  void OnSession(std::string_view json);
  void Dispatch(const Incoming& incoming);
  void OnLost(const std::string& reason);
  void OnTimeout();

  std::string uri;
  std::map<std::string, NamespaceSocket> sockets;
  /// A packet whose attachments are still arriving.
  std::optional<Incoming> partial;
  RoutineHandle timeout;
  bool hasSession = false;
  std::unique_ptr<WebSocket> wire;
};

}  // namespace tessaly
