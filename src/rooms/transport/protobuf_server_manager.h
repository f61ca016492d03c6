// The default transport of the room client: protobuf envelopes as binary attachments over socket.io. Main thread only.
#pragma once

#include "core/base/singleton.h"
#include "rooms/protocol/envelopes.h"

namespace tessaly {
class NamespaceSocket;
class SocketManager;
struct SocketPacket;
}  // namespace tessaly

namespace tessaly::rooms {

class ProtobufServerManager : public core::SingletonMono<ProtobufServerManager> {
 public:
  /// Writes the envelopes to the log, as errors.
  static inline bool ENABLE_DEBUG_DETAIL_PROTOBUF = false;

  bool checkStillConnect() const { return socket && isLoginSuccessful; }

  /// `serverUrl` ends in "/". An earlier connection is closed without a report. A failure does not reach the callback:
  /// like every loss, it is posted as `Evt_Online_Disconnect`.
  void Connect(const std::string& serverUrl, Callback<const MC_S_Connected&> callback);
  void DisconnectToServer();

  /// Dropped without a word while there is no connection.
  void sendRequestToServer(const proto::GeneralRequest& request, Callback<const proto::GeneralResponse&> callback);

  /// The tick only counts. The socket.io client keeps the connection alive by itself.
  void startJobPingToServer();
  void PingServer();
  int TimeOutCount() const { return timeOutCount; }

 private:
  struct Push;

  void OnDestroyed() override { CloseSocket(); }

  void Listen();
  void OnConnected(const SocketPacket&);
  void OnPush(const Push& push, const SocketPacket& packet);
  void CloseSocket();

  std::shared_ptr<SocketManager> socketManager;
  NamespaceSocket* socket = nullptr;  ///< The manager's game namespace.
  Callback<const MC_S_Connected&> onConnected;
  bool isConnectingHandShakeToServer = false;
  bool isLoginSuccessful = false;  ///< The namespace is joined; no login request is involved.

  RoutineHandle tick;
  double lastPingTime = 0;
  int timeOutCount = 0;
};

}  // namespace tessaly::rooms
