// The older transport of the room client: JSON over socket.io 0.9. The socket's thread only queues what it receives;
// all of it is handled on the main thread at the next fixed step, with no lock held.
#pragma once

#include "platform/scene/component.h"
#include "platform/sockets/legacy_socket_client.h"
#include "platform/web/url.h"
#include "rooms/protocol/legacy_messages.h"
#include "rooms/protocol/requests.h"
#include "rooms/protocol/responses.h"

namespace tessaly::rooms {

class NxClient : public Component {
 public:
  using Endpoint = LegacySocketClient::Endpoint;

  static void Reflect(Type<NxClient>& type);
  static Url RequestServerUri(const std::string& url) { return Url::Parse(url); }

  /// Replaces an earlier connection. A failure, like every loss, is posted as `Evt_Online_Disconnect`.
  void Connect(const std::string& serverUrl);
  void MakeDisconnect(bool isDisconnectedFromServer);
  /// Reports a loss that the socket's thread has seen.
  void CheckNetwork();

  /// Answers that arrive within one fixed step are given in the order of their requests.
  void SendRequest(const BaseRequest& req, const Class& respType, ResponseCallback callback);

  /// `eventClass` is an `M_S_Base`, whose `Process` then handles the event.
  void RegisterHandler(MessagesFromServer type, const Class& eventClass);
  /// Replaces an earlier callback for the event.
  void RegisterHandlerWithCallback(MessagesFromServer type, const Class& argumentClass, MessageCallback callback,
                                   bool removeAfterCallBack);
  /// Also forgets the requests that wait for an answer.
  void ClearAllMessHandler();

  /// Starts the pings. Four ticks without an answer end the connection.
  void StartJobs();
  void PingServer();

  /// Each is null while closed; keep none beyond the current call.
  LegacySocketClient* Client() const { return client.get(); }
  Endpoint* GameClient() const { return gameClient; }
  Endpoint* ChatClient() const { return chatClient; }

  /// Called after each loss is posted.
  Callback<> OnDisconnected;
  float pingTimeOut = 4;  ///< Seconds between pings.

 private:
  struct RequestUnit {
    void Response() const;

    const Class* respType;
    ResponseCallback respCallback;
    /// The acknowledgement's first argument, once that has arrived.
    std::optional<std::string> receivedData;
  };

  struct CallBackData {
    const Class* type;
    MessageCallback callBack;
    bool removeAfterCallBack;
  };

  void OnFixedStep() override;
  void OnDestroyed() override { DisposeClient(); }

  LegacySocketClient::Handlers SocketHandlers();
  void DisposeClient();
  void AnnounceLoss(Value data);
  void CheckRecvMess();
  void CheckRecvResponse();
  void ProcessRecvMess(const LegacySocketMessage& message);
  bool RunHandler(const LegacySocketMessage& message);
  bool RunCallback(const LegacySocketMessage& message);

  std::map<std::string, const Class*> listMessageHandler;
  std::map<std::string, CallBackData> listMessageCallback;
  RoutineHandle pings;
  int timeOutCount = 0;
  Endpoint* chatClient = nullptr;  ///< Nothing opens it yet.

  // Shared with the socket's thread.
  std::atomic<bool> isDisconnected = false;
  std::atomic<bool> owesErrorNotice = false;
  std::atomic<double> lastPingTime = 0;  ///< 0 while no ping is out.
  std::atomic<Endpoint*> gameClient = nullptr;
  std::mutex lockMessage;
  std::vector<LegacySocketMessage> listReceivedMess;
  std::mutex lockRequest;
  std::map<int, RequestUnit> listRequests;  ///< By serial number, so in sending order.
  int lastSerial = 0;

  std::unique_ptr<LegacySocketClient> client;  ///< Last, so that its thread has let go before the rest is freed.
};

}  // namespace tessaly::rooms
