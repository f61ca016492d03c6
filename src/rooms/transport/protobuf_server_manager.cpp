/*
 * Keeps the socket connection to the room server whose requests, answers and events travel as
 * protobuf envelopes in binary attachments. `Connect` subscribes the handlers and opens the
 * socket, and `OnConnected` then ends the handshake and runs the caller's callback. Requests get
 * their answer through the acknowledgement of the emit, while unasked events pass through
 * `OnPush`, which has them read and processed. Two flags hold the state, connecting or connected;
 * `DisconnectToServer` acts only while one of them is set, so that a loss is announced once.
 */
#include "rooms/transport/protobuf_server_manager.h"

#include "core/bus/message_bus.h"
#include "platform/base/error.h"
#include "platform/sockets/socket_manager.h"
#include "rooms/nx_network_manager.h"
#include "rooms/vel_qu_transfer.pb.h"

namespace tessaly::rooms {

REGISTER_CLASS(ProtobufServerManager);

/// One of the server's events, with what the log says of it.
struct ProtobufServerManager::Push {
  // Chooses both the event name to listen to and the way `ReadPush` reads the envelope.
  MessagesFromServer id;
  const char* name;
  // This and `logsEnvelope` matter only while `ENABLE_DEBUG_DETAIL_PROTOBUF` is on.
  bool logsArrival = false;
  bool logsEnvelope = true;
  /// Catches its own failure, and then logs it; otherwise the failure goes back to the socket client.
  bool guarded = false;
  // Looked at only for a guarded push, since an unguarded one has thrown before that.
  bool logsFailure = true;
};

namespace {

constexpr float kConnectSeconds = 30;
constexpr float kTickSeconds = 4;
constexpr int kMaxMissedTicks = 3;

/// How the detail lines of a request and of its answer begin; null for no line.
struct DetailLines {
  RequestType type;
  const char* request;
  const char* answer;
};

// A request type that is not listed gets no detail lines at all.
constexpr DetailLines kDetailLines[] = {
    {RequestType::Login, "Send REQUEST Login: ", "Login RESPONSE from server: "},
    {RequestType::JoinRoom, "Send REQUEST JoinRoom: ", "RESPONSE Join room: "},
    {RequestType::LeaveRoom, "Send REQUEST LeaveRoom: ", nullptr},
    {RequestType::Tournament_Join, "Send REQUEST Tournament: ", "RESPONSE Join room: "},
    {RequestType::SyncReadyToPlay, nullptr, "TYPE READY TO PLAY: 13 ____data RESPONSE from server: "},
    {RequestType::ChatInRoom, "Send REQUEST ChatInRoom: ", "TYPE CHAT IN ROOM: 1001 ____data RESPONSE from server: "},
};

// `which` picks the column, `request` or `answer`. The switch is tested first, so nothing is put
// into words while it is off.
void LogDetail(int type, const char* DetailLines::*which, const google::protobuf::Message& envelope) {
  if (!ProtobufServerManager::ENABLE_DEBUG_DETAIL_PROTOBUF) return;
  for (const DetailLines& lines : kDetailLines) {
    if (int(lines.type) == type && lines.*which) Log::Error("{}{}", lines.*which, DescribeEnvelope(envelope));
  }
}

// Reads the first attachment only. A packet without one counts as unreadable, like one that fails
// to parse.
bool ParseAttachment(const SocketPacket& packet, google::protobuf::Message& envelope) {
  return !packet.attachments.empty() && ParseEnvelope(packet.attachments.front(), envelope);
}

}  // namespace

// `socket.io/` is appended as it is, so `serverUrl` has to end in a slash. Replacing an earlier
// connection this way announces no loss.
void ProtobufServerManager::Connect(const std::string& serverUrl, Callback<const MC_S_Connected&> callback) {
  SocketManager::connectTimeout = kConnectSeconds;
  // An earlier manager goes with its last handle, and its handlers with it.
  socketManager = std::make_shared<SocketManager>(serverUrl + "socket.io/");
  socket = &socketManager->Socket(kGameEndpoint);
  onConnected = std::move(callback);
  isLoginSuccessful = false;
  // Lets a failure before the handshake is over pass the guard in `DisconnectToServer`, so that it
  // is announced as well.
  isConnectingHandShakeToServer = true;
  // Subscribed before the opening, so that no early event finds its handler missing.
  Listen();
  socketManager->Open();
}

void ProtobufServerManager::Listen() {
  // The handler keeps the bare pointer, so `line` must be a literal or live as long.
  const auto logAndDisconnect = [this](const char* line) {
    return NamespaceSocket::Handler(this, [this, line](const SocketPacket&) {
      Log::Error("{}", line);
      DisconnectToServer();
    });
  };
  socket->On("connect", {this, &ProtobufServerManager::OnConnected});
  socket->On("disconnect", logAndDisconnect("Event DISCONNECT"));
  NamespaceSocket& root = socketManager->Root();
  root.On("error", logAndDisconnect("socketManager.Socket.On SocketIOEventTypes.Error"));
  root.On("connect_error", logAndDisconnect("socketManager.Socket.On connect_error"));
  // A time-out only says that the opening is slow: the opening goes on, and a later loss or error ends it.
  root.On("connect_timeout", [](const SocketPacket&) { Log::Error("socketManager.Socket.On connect_timeout"); });

  using enum MessagesFromServer;
  // Must stay static: the handlers below keep references to its entries long after `Listen` has
  // returned.
  static constexpr Push kPushes[] = {
      {.id = Evt_Room_Join_Status,
       .name = "OnJoin_Room_Status",
       .logsArrival = true,
       .guarded = true,
       .logsFailure = false},
      {.id = Evt_Room_Sync_Status, .name = "OnSync_Room_Status"},
      {.id = Evt_Room_Ready_To_Play, .name = "OnReady_Play_Room"},
      {.id = Evt_Room_Chat, .name = "OnChat_Room"},
      {.id = Evt_Room_MoveTo_Gameplay, .name = "OnMove_To_Game_Play"},
      {.id = Evt_Room_Finish, .name = "OnFinish"},
      {.id = Evt_Room_Error_To_Play, .name = "OnRoom_Error_To_Play"},
      {.id = Evt_Kick_out, .name = "OnKickOff_Room"},
      {.id = Evt_SyncBehaviorToRoom, .name = "OnSyncUserBehavior", .logsEnvelope = false},
      {.id = Evt_Tour_Join_Status,
       .name = "OnJoin_Tournament_Room_Status",
       .logsArrival = true,
       .logsEnvelope = false,
       .guarded = true},
      {.id = Evt_Set_Auto_Mode,
       .name = "On_Set_Auto_Mode",
       .logsArrival = true,
       .logsEnvelope = false,
       .guarded = true},
  };
  // The packet is not read: the event logged here keeps its default `error_code` of 0.
  socket->On(EventName(Evt_HasError), [](const SocketPacket&) { M_S_HasError().Process(); });
  for (const Push& push : kPushes) {
    socket->On(EventName(push.id), {this, [this, &push](const SocketPacket& packet) { OnPush(push, packet); }});
  }
}

void ProtobufServerManager::OnConnected(const SocketPacket&) {
  Log::Info("xxx Connect Ok");
  // Kept so that a live room is never reported as lost (a plainly wrong result): a server that repeats the packet
  // leaves the joined namespace connected, where clearing the flag would make the connection read as gone.
  if (!std::exchange(isConnectingHandShakeToServer, false)) return;
  // Set ahead of the callback: with both flags false, a `DisconnectToServer` called from within it
  // would return at once. The flag stands for the open connection; the login itself is kept in the
  // manager's `isLogin`.
  isLoginSuccessful = true;
  onConnected.Take()(MC_S_Connected());
}

void ProtobufServerManager::OnPush(const Push& push, const SocketPacket& packet) {
  if (ENABLE_DEBUG_DETAIL_PROTOBUF && push.logsArrival) Log::Error("***RECEIVE message {}", push.name);
  proto::GeneralEmitFromServer envelope;
  const bool parsed = ParseAttachment(packet, envelope);
  if (ENABLE_DEBUG_DETAIL_PROTOBUF && push.logsEnvelope && parsed) {
    Log::Error("***receive message {} from server: {}", push.name, DescribeEnvelope(envelope));
  }
  // A null from `ReadPush` is treated like an envelope that did not parse.
  if (const std::shared_ptr<M_S_Base> event = parsed ? ReadPush(push.id, envelope) : nullptr) return event->Process();
  // An unreadable `Evt_Room_Chat` throws here, `Evt_Tour_Join_Status` is logged below, and
  // `Evt_Room_Join_Status`, guarded with `logsFailure` off, is dropped silently.
  if (!push.guarded) throw Error("The room server's event {} cannot be read", EventName(push.id));
  if (push.logsFailure) Log::Error("{} FAIL parses", push.name);
}

void ProtobufServerManager::DisconnectToServer() {
  if (!socket || (!isLoginSuccessful && !isConnectingHandShakeToServer)) return;
  if (const Ref<NxNetworkManager> facade = NxNetworkManager::Instance()) facade->isLogin = false;
  // Read now because `CloseSocket` clears the flag. A connection that never got through the
  // handshake skips both log lines but is still announced.
  const bool wasConnected = isLoginSuccessful;
  if (wasConnected) Log::Error("Call disconnect to server");
  CloseSocket();
  if (wasConnected) Log::Error("Set socket is null [DisconnectToServer]");
  core::MessageBus::Annouce({core::MessageBusType::Evt_Online_Disconnect});
}

// Closes without announcing anything, and may be called when nothing is open.
void ProtobufServerManager::CloseSocket() {
  isLoginSuccessful = isConnectingHandShakeToServer = false;
  if (!socket) return;
  // The handlers go first, so that the closing below cannot come back as a "disconnect" and start
  // another round.
  socket->Off();
  socketManager->Root().Off();
  // Each pointer is null before its call runs, so code reached from there sees the connection as
  // gone. The socket belongs to the manager and therefore goes first; the exchanged handle keeps
  // the manager alive until `Close` returns.
  std::exchange(socket, nullptr)->Disconnect();
  std::exchange(socketManager, nullptr)->Close();
}

void ProtobufServerManager::sendRequestToServer(const proto::GeneralRequest& request,
                                                Callback<const proto::GeneralResponse&> callback) {
  // Copied out because the answer arrives after this call, when `request` may no longer exist.
  const int type = request.type();
  LogDetail(type, &DetailLines::request, request);
  // Without a connection the request is dropped, though its detail line is already logged, and the
  // callback is not run.
  if (!socket) return;
  const auto acknowledged = [type, callback = std::move(callback)](const SocketPacket& packet) {
    proto::GeneralResponse response;
    // The callback is not told of an unreadable answer, so a caller must not count on being called
    // for each request.
    if (!ParseAttachment(packet, response)) return Log::Error("The answer to room request {} cannot be read", type);
    LogDetail(type, &DetailLines::answer, response);
    callback(response);
  };
  socket->Emit(kRequestEvent, AsBytes(request.SerializeAsString()), Unowned(acknowledged));
}

void ProtobufServerManager::startJobPingToServer() {
  lastPingTime = timeOutCount = 0;
  // Ends the earlier tick, so that starting the job twice does not leave two running on the same
  // counters.
  tick.Stop();
  tick = CallEvery(0, kTickSeconds, {this, &ProtobufServerManager::PingServer});
}

void ProtobufServerManager::PingServer() {
  if (!checkStillConnect()) return;
  if (lastPingTime != 0 && ++timeOutCount > kMaxMissedTicks) {
    lastPingTime = timeOutCount = 0;
    return;
  }
  lastPingTime = Time::Real();
}

}  // namespace tessaly::rooms
