/*
 * Routes connecting, connection checks and requests to the protobuf transport or the JSON client,
 * depending on the configuration. Init must run before the JSON client is used, since it finds
 * that client on this node and registers the event classes. The room and identity fields are
 * filled from outside; when the connection is lost, they first decide isCanBackupRuby and are then
 * cleared.
 */
#include "rooms/nx_network_manager.h"

#include "core/bus/lasting_messages.h"
#include "platform/data/settings.h"
#include "platform/time/random.h"
#include "rooms/transport/nx_client.h"
#include "rooms/transport/protobuf_server_manager.h"
#include "rooms/vel_qu_transfer.pb.h"
#include "state/game_manager.h"

namespace tessaly::rooms {
namespace {

/// The connection outlives the scenes, and so their buses.
auto& LostConnections() { return core::LastingMessages(core::MessageBusType::Evt_Online_Disconnect); }

}  // namespace

REGISTER_CLASS(NxNetworkManager);

void NxNetworkManager::Reflect(Type<NxNetworkManager>& type) {
  using Self = NxNetworkManager;
  type.Field("defaultURL", &Self::defaultURL)
      .Property("Room", &Self::room)
      .Property("RoomId", &Self::room_id)
      .Property("IsCanBackupRuby", &Self::isCanBackupRuby)
      .Property("PlayerId", &Self::player_id)
      .Property("PlayerName", &Self::player_name)
      .Property("SID", &Self::sid)
      .Property("IsFinishRoom", &Self::isFinishRoom)
      .Property("SyncMeData", &Self::syncMeData)
      .Property("IsMaster", &Self::isMater)
      .Property("IsCustomMatch", &Self::isCustomMatch)
      .Property("ReplayInRoom", &Self::replayInRoom)
      .Property("IsLogin", &Self::isLogin)
      .Property("IsPause", [](const Self&) { return isPause; });
}

NxNetworkManager::NxNetworkManager() : defaultURL(Settings::Text("rooms.defaultURL")) {}

bool NxNetworkManager::IsEnableProtobug() { return state::Configs().ENABLE_PROTOBUG_MODE; }

void NxNetworkManager::Init() {
  IsEnableProtobug() ? ProtobufServerManager::Instance()->startJobPingToServer() : InitLegacyClient();
  // Removing first keeps a repeated Init from subscribing twice, so that each loss is handled
  // once.
  LostConnections().RemoveAll(this);
  LostConnections().Add(this, &NxNetworkManager::OnServerDisconnect);
}

void NxNetworkManager::InitLegacyClient() {
  aClient = GetNode().Get<NxClient>();
  aClient->StartJobs();
  // Must come before the registrations below, which it would wipe. A repeated Init therefore also
  // drops handlers added since the last one, such as those of RegisterMessageCustom.
  aClient->ClearAllMessHandler();

  using enum MessagesFromServer;
  aClient->RegisterHandler(Evt_HasError, ClassOf<M_S_HasError>());
  aClient->RegisterHandler(Evt_Room_Join_Status, ClassOf<M_S_Join_Room_Status>());
  aClient->RegisterHandler(Evt_Room_Sync_Status, ClassOf<M_S_Sync_Room_Status>());
  aClient->RegisterHandler(Evt_Room_Ready_To_Play, ClassOf<M_S_Ready_Play_Room>());
  aClient->RegisterHandler(Evt_Room_Chat, ClassOf<M_S_Chat_Room>());
  aClient->RegisterHandler(Evt_Room_MoveTo_Gameplay, ClassOf<M_S_Move_To_Game_Play>());
  aClient->RegisterHandler(Evt_Room_Finish, ClassOf<M_S_Finish>());
  aClient->RegisterHandler(Evt_Room_Error_To_Play, ClassOf<M_S_Room_Error_To_Play>());
  aClient->RegisterHandler(Evt_Kick_out, ClassOf<M_S_KickOff_Room>());
  aClient->RegisterHandler(Evt_Tour_Join_Status, ClassOf<M_S_Join_Tournament_Status>());
  aClient->RegisterHandler(Evt_SyncBehaviorToRoom, ClassOf<M_S_SyncUserBehavior>());
}

void NxNetworkManager::OnDeactivated() {
  // A scene unload leaves the subscription in place: the connection outlives the scene, and its
  // loss must still be heard.
  if (!Scene::IsUnloading()) LostConnections().RemoveAll(this);
}

Ref<NxClient> NxNetworkManager::LegacyClient() {
  const Ref<NxNetworkManager> self = Instance();
  if (self && self->aClient) return self->aClient;
  Log::Error("endpoint client is NULL???");
  return {};
}

std::string NxNetworkManager::PickServer() const {
  const std::vector<std::string>& servers = state::Configs().LIST_ONLINE_URL_SERVER;
  return servers.empty() ? defaultURL : servers[Random::Range(0, int(servers.size()))];
}

void NxNetworkManager::Connect(Callback<const MC_S_Connected&> callback) {
  if (IsEnableProtobug()) return ProtobufServerManager::Instance()->Connect(PickServer(), std::move(callback));
  const Ref<NxClient> client = LegacyClient();
  if (!client) return;
  client->Connect(PickServer());
  const auto connected = [callback](const Object& event) { callback(dynamic_cast<const MC_S_Connected&>(event)); };
  client->RegisterHandlerWithCallback(MessagesFromServer::Connected, ClassOf<MC_S_Connected>(), Unowned(connected),
                                      true);
}

bool NxNetworkManager::IsConnected() const {
  if (IsEnableProtobug()) return ProtobufServerManager::Instance()->checkStillConnect();
  return aClient && aClient->Client() && aClient->Client()->IsConnected();
}

void NxNetworkManager::SendRequestToServer(const BaseRequest& req, const Class& respType, ResponseCallback callback) {
  if (IsEnableProtobug()) return SendRequestToServerProtobuf(req, std::move(callback));
  if (const Ref<NxClient> client = LegacyClient()) client->SendRequest(req, respType, std::move(callback));
}

void NxNetworkManager::SendRequestToServerProtobuf(const BaseRequest& req, ResponseCallback callback) {
  const Ref<ProtobufServerManager> transport = ProtobufServerManager::Instance();
  if (!transport) return;
  // The type is copied because `req` is only a reference and may be gone when the answer comes.
  // The envelope is built before this method returns, so it needs no such copy.
  const auto convert = [type = req.type, callback = std::move(callback)](const proto::GeneralResponse& response) {
    convertResponseToExistentObject(type, response, callback);
  };
  transport->sendRequestToServer(BuildEnvelope(req), Unowned(convert));
}

void NxNetworkManager::convertResponseToExistentObject(int type, const proto::GeneralResponse& response,
                                                       const ResponseCallback& callback) {
  // A type that ReadAnswer does not know gives null, and the callback is then not run. The answer
  // lives only for the duration of the call, so a callback must copy what it wants to keep.
  if (const std::unique_ptr<BaseResponse> answer = ReadAnswer(RequestType(type), response)) callback(*answer);
}

bool NxNetworkManager::CheckNewSync(int status, int score, int perfect, int good, int bad) const {
  if (syncMeData.status == int(PLAYER_VIEW_STATUS::DIE)) return false;
  // One changed field is enough: `perfect` going from 10 to 11 with the rest equal gives true.
  return syncMeData != SyncMeData{.perfect = perfect, .good = good, .bad = bad, .score = score, .status = status};
}

void NxNetworkManager::OnServerDisconnect(const core::Message&) {
  isCanBackupRuby = false;
  // This runs before the clearing below because it needs both `room` and `sid`. The player at the
  // head of the list qualifies even with the status DIE, one further down only without it. With no
  // room the loop does not run and the flag stays false.
  for (size_t i = 0; room && i < room->list_player_view.size(); ++i) {
    const ServerPlayerView& player = room->list_player_view[i];
    if (player.sid == sid && (i == 0 || player.game_status != int(PLAYER_VIEW_STATUS::DIE))) isCanBackupRuby = true;
  }
  player_id = player_name = sid = room_id = "";
  room.reset();
}

// isResume is raised only by a return after the first second of the run, and the next pause clears
// it. An earlier notice still sets isPause to false but leaves isResume as it was.
void NxNetworkManager::OnAppPause(bool pause) {
  isPause = pause;
  if (pause) {
    isResume = false;
  } else if (Time::Real() < 1) {
    Log::Warning("The resume notice at the start is ignored; isPause is False");
  } else {
    Log::Warning("Resume from Pause");
    isResume = true;
  }
}

}  // namespace tessaly::rooms
