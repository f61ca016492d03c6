/*
 * Runs a socket.io connection on the main thread while its `WebSocket` works on a thread of its
 * own. `Open` wraps the socket's handlers so that they post to the main thread; `OnFrame` then
 * parses packets, collects their attachments and lets `Dispatch` hand them to the namespace they
 * name. Namespaces are joined once the server has opened the session, and keep their events until
 * then. `OnLost` closes a failed or lost connection and tells the namespaces, the root last.
 */
#include "platform/sockets/socket_manager.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/data/json.h"
#include "platform/host/background.h"
#include "platform/web/web.h"

namespace tessaly {
namespace {

// The first character of an Engine.IO frame.
constexpr char kOpen = '0', kClose = '1', kPing = '2', kMessage = '4', kBinaryMessage = '\4';

/// What the server opens with; both in milliseconds.
struct Session {
  static void Reflect(Type<Session>& type) {
    type.Field("pingInterval", &Session::pingInterval).Field("pingTimeout", &Session::pingTimeout);
  }

  double pingInterval = 25000;
  double pingTimeout = 20000;
};

/// Takes what stands before the separator, and the separator, off the front of `text`.
std::string_view TakeUpTo(std::string_view& text, char separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(text.size(), taken.size() + 1));
  return taken;
}

std::string EventName(const SocketPacket& packet) {
  const auto arguments = FromJson<std::vector<RawJson>>(packet.text);
  if (arguments.empty()) throw Error("an event without a name");
  return FromJson<std::string>(arguments.front().text);
}

}  // namespace

void NamespaceSocket::Off() {
  handlers.clear();
  acknowledgements.clear();
}

void NamespaceSocket::Emit(const std::string& event, ByteView attachment, Handler acknowledged) {
  acknowledgements[++lastId] = std::move(acknowledged);
  // For the first "hi" on "/chat" this is `451-/chat,1["hi",{"_placeholder":true,"num":0}]`: a
  // message, a binary event, one attachment, the id 1. The binary frame must follow directly, as
  // it fills the placeholder.
  waiting.push_back({fmt::format(R"(451-{},{}[{},{{"_placeholder":true,"num":0}}])", name, lastId, ToJson(event))});
  waiting.push_back({kBinaryMessage + std::string(AsText(attachment)), true});
  if (connected) Flush();
}

void NamespaceSocket::Disconnect() {
  if (connected) manager.Send({fmt::format("41{},", name)});
  OnLeft();
}

void NamespaceSocket::Raise(const std::string& event, const SocketPacket& packet) {
  // A handler may let go of the manager, and this socket with it.
  const std::shared_ptr<SocketManager> keepAlive = manager.shared_from_this();
  if (const auto found = handlers.find(event); found != handlers.end()) {
    Guarded("a socket event", [&] { found->second.Raise(packet); });
  }
}

void NamespaceSocket::Flush() {
  for (WebSocket::Frame& frame : std::exchange(waiting, {})) manager.Send(std::move(frame));
}

void NamespaceSocket::OnJoined() {
  // Set before the handlers run, so an event emitted from "connect" goes out at once, behind those
  // that waited.
  connected = true;
  Flush();
  Raise("connect");
}

void NamespaceSocket::OnLeft() {
  acknowledgements.clear();
  waiting.clear();
  // The exchange raises "disconnect" once per join, and not at all for a namespace that never
  // joined. `Raise` comes last because a handler may let go of this socket.
  if (std::exchange(connected, false)) Raise("disconnect");
}

void NamespaceSocket::OnAcknowledged(int id, const SocketPacket& packet) {
  if (const auto entry = acknowledgements.extract(id)) Guarded("an acknowledgement", [&] { entry.mapped()(packet); });
}

NamespaceSocket& SocketManager::Socket(const std::string& name) {
  return sockets.try_emplace(name, *this, name).first->second;
}

void SocketManager::Open() {
  Engine::Use<Background>();
  const auto onMainThread = [weak = weak_from_this()](auto method, auto argument) {
    Background::Post(Unowned([weak, method, argument = std::move(argument)] {
      // The weak pointer lets the manager go while a call is queued; the lock keeps it alive for
      // the whole call. Once `Close` has reset `wire`, calls still queued are dropped.
      const std::shared_ptr<SocketManager> self = weak.lock();
      if (self && self->wire) std::invoke(method, *self, argument);
    }));
  };
  const auto lost = [onMainThread](const std::string& reason) { onMainThread(&SocketManager::OnLost, reason); };
  wire = std::make_unique<WebSocket>(WebSocket::Handlers{
      .opened = [] {},
      .received = [onMainThread](WebSocket::Frame frame) { onMainThread(&SocketManager::OnFrame, std::move(frame)); },
      .failed = lost,
      .closed = [lost] { lost("the connection was closed"); }});

  // Must come after `wire` is set, since a posted loss is dropped without one.
  if (!Web::IsReachable()) return lost("no network");
  timeout = CallAfterReal(connectTimeout, {this, &SocketManager::OnTimeout});
  wire->Open(uri + "?EIO=3&transport=websocket");
}

void SocketManager::Close() {
  timeout.Stop();
  wire.reset();
}

void SocketManager::Send(WebSocket::Frame frame) {
  if (wire) wire->Send(std::move(frame));
}

/// "<type>[<attachments>-][/<namespace>,][<id>][<JSON>]"
SocketManager::Incoming SocketManager::Parse(std::string_view text) {
  if (text.empty() || text[0] < '0' || text[0] > '6') throw Error("a packet of an unknown type");
  Incoming incoming{.type = PacketType(text[0] - '0')};
  text.remove_prefix(1);
  if (incoming.type >= PacketType::BinaryEvent) {
    const int count = ParseInt(TakeUpTo(text, '-')).value_or(-1);
    if (count < 0) throw Error("a binary packet without a count");
    incoming.attachmentCount = count;
  }
  if (text.starts_with('/')) incoming.space = TakeUpTo(text, ',');
  // In `51-/chat,7["hi"]` the count is 1, the namespace "/chat", the id 7 and the text `["hi"]`.
  // Without a slash the namespace stays "/".
  const std::string_view id = text.substr(0, text.find_first_not_of("0123456789"));
  incoming.id = ParseInt(id);
  incoming.packet.text = text.substr(id.size());
  return incoming;
}

void SocketManager::OnFrame(const WebSocket::Frame& frame) try {
  if (frame.data.empty()) return;
  const std::string_view body = std::string_view(frame.data).substr(1);
  if (frame.binary) {
    if (!partial) throw Error("an attachment without a packet");
    partial->packet.attachments.push_back(ToBytes(body));
  } else if (frame.data[0] == kMessage) {
    partial = Parse(body);
  } else if (frame.data[0] == kOpen) {
    OnSession(body);
  } else if (frame.data[0] == kClose) {
    OnLost("the server ended the session");
  }
  // A packet without attachments is dispatched at once, one with two after its second binary
  // frame. It is moved out of `partial` first, so a later frame cannot raise it again.
  if (partial && partial->packet.attachments.size() == partial->attachmentCount) Dispatch(*std::exchange(partial, {}));
} catch (const Error& error) {
  // A broken packet is reported, and the connection stays open.
  Root().Raise("error", {error.what()});
}

void SocketManager::OnSession(std::string_view json) {
  const auto session = FromJson<Session>(json);
  hasSession = true;
  wire->Repeat({kPing}, session.pingInterval / 1000);
  // With 25000 and 20000, a ping leaves every 25 seconds, and 45 seconds of silence end the
  // connection.
  wire->LimitSilence((session.pingInterval + session.pingTimeout) / 1000);
  // The server joins us to the root unasked.
  for (const auto& [name, socket] : sockets) {
    if (name != "/") Send({fmt::format("40{},", name)});
  }
}

void SocketManager::Dispatch(const Incoming& incoming) {
  const auto found = sockets.find(incoming.space);
  if (found == sockets.end()) return;
  NamespaceSocket& socket = found->second;
  switch (incoming.type) {
    case PacketType::Connect:
      socket.OnJoined();
      // The time-out covers all namespaces together, so one that is refused keeps it running.
      if (std::ranges::all_of(sockets, [](const auto& entry) { return entry.second.connected; })) timeout.Stop();
      return;
    case PacketType::Disconnect:
      return socket.OnLeft();
    case PacketType::Event:
    case PacketType::BinaryEvent:
      return socket.Raise(EventName(incoming.packet), incoming.packet);
    case PacketType::Ack:
    case PacketType::BinaryAck:
      return socket.OnAcknowledged(incoming.id.value_or(0), incoming.packet);
    case PacketType::Error:
      return Root().Raise("error", incoming.packet);
  }
}

void SocketManager::OnLost(const std::string& reason) {
  // Read before `Close` stops the timer. With a session but the timer still running, some
  // namespace is not joined yet, and the loss counts as a failed opening.
  const bool wasOpening = !hasSession || timeout.IsRunning();
  // Closed first, so whatever the handlers below emit is not sent.
  Close();
  if (wasOpening) Root().Raise("connect_error", {reason});
  for (auto& [name, socket] : sockets) socket.OnLeft();
  Root().Raise("reconnect_failed", {reason});
}

void SocketManager::OnTimeout() { Root().Raise("connect_timeout"); }

}  // namespace tessaly
