// The one way into the room client. At every call it picks the transport that `ENABLE_PROTOBUG_MODE` names, and it
// holds what is known of the player's room. Main thread only.
//
//     NxNetworkManager::SendRequestToServer(RequestChatRoom("hi"), ClassOf<ResponseChatRoom>(), {this,
//     &Lobby::OnSent});
#pragma once

#include <map>

#include "core/bus/message_bus.h"
#include "rooms/protocol/envelopes.h"
#include "rooms/protocol/legacy_messages.h"

namespace tessaly::rooms {

class NxNetworkManager : public core::SingletonMono<NxNetworkManager> {
 public:
  static void Reflect(Type<NxNetworkManager>& type);

  NxNetworkManager();

  /// Readies the transport. It connects nothing.
  void Init();
  /// To one of the configured servers. A failure does not reach the callback: it is posted as `Evt_Online_Disconnect`.
  void Connect(Callback<const MC_S_Connected&> callback);
  bool IsConnected() const;
  static bool IsEnableProtobug();
  Ref<NxClient> Client() const { return aClient; }

  /// Returns at once. Without a connection the request is dropped, and the callback never runs. `respType` is the class
  /// that the JSON transport reads the answer as; the protobuf one knows it by the request's type.
  static void SendRequestToServer(const BaseRequest& req, const Class& respType, ResponseCallback callback = {});
  static void SendRequestToServerProtobuf(const BaseRequest& req, ResponseCallback callback);
  static void convertResponseToExistentObject(int type, const proto::GeneralResponse& response,
                                              const ResponseCallback& callback);

  /// Whether these differ from `syncMeData`, which the caller then updates. Never after the player's death was sent.
  bool CheckNewSync(int status, int score, int perfect, int good, int bad) const;
  void ResetSyncData() { syncMeData.Reset(); }

  void OnServerDisconnect(const core::Message& message);
  static void OnNetworkClosed() {}

  // Plain messages, which only the JSON transport carries.
  using GameMessage = std::shared_ptr<const M_C_Base>;
  static void SendChatToServer(const M_Chat_Base& message);
  static void SendMessageToServer(GameMessage message);
  /// The callback stays registered after its use, as does that of `RegisterMessageCustom`.
  static void SendMessageToServerCallback(GameMessage message, MessagesFromServer messageType,
                                          const Class& responseType, MessageCallback callback);
  static void RegisterMessageCustom(MessagesFromServer type, const Class& responseType, MessageCallback callback);
  /// From now on, messages of this type keep `seconds` of game time apart. Throws when it has a throttle already.
  static void AddTransferConfig(int msgType, int seconds);
  /// A message that comes too soon is parked, in place of any earlier one, and sent when its time has come.
  static bool AllowTransfer(const GameMessage& message);

  struct TransferConfig {
    float interval;
    double lastTransfer;
    GameMessage stackMessage;
    bool isWait = false;
  };

  /// The throttles, by message type. Process-wide, like the two switches below.
  static std::map<int, TransferConfig> transferConfig;
  static inline bool isPause = false;
  static inline bool isResume = false;

  /// For when the configuration lists no server.
  std::string defaultURL;

  // A lobby fills these from the server's answers. A lost connection clears the first six.
  bool isLogin = false;
  std::optional<RoomServerData> room;
  std::string room_id;
  std::string player_id;
  std::string player_name;
  std::string sid;
  bool isMater = false;        ///< This player made the room.
  bool isCustomMatch = false;  ///< The room was made, or joined by its number, rather than matched.
  bool isFinishRoom = false;
  int replayInRoom = -1;

  /// When the connection was lost, this player led the room's list or was still alive.
  bool isCanBackupRuby = false;
  SyncMeData syncMeData;

 private:
  void OnDisabled() override { OnDeactivated(); }
  void OnDeactivated();
  void OnAppPause(bool pause) override;

  void InitLegacyClient();
  std::string PickServer() const;
  /// Empty, with an error line, when `Init` has not readied it.
  static Ref<NxClient> LegacyClient();
  static void StartTransfer(TransferConfig& config);
  static Routine Transfer(TransferConfig& config);

  Ref<NxClient> aClient;
};

}  // namespace tessaly::rooms
