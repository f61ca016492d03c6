/*
 * Turns what the room server sends unasked into messages on the bus. A transport makes the event
 * object and calls `Process`, which for a room event posts a shared copy through
 * `RoomEvent::Announce`, while an error is only logged. Events that make sense just for the room
 * being played first compare their `room_id` with the one held by `NxNetworkManager`. The
 * `Reflect` methods name the fields by which an event is filled.
 */
#include "rooms/protocol/server_events.h"

#include "core/bus/message_bus.h"
#include "rooms/nx_network_manager.h"

namespace tessaly::rooms {

// Only concrete events are listed: `RoomEvent`, `RoomStateEvent`, `TimedRoomEvent` and
// `RoomNotice` leave `Process` pure, so no object of them can be made.
REGISTER_CLASS(M_S_HasError);
REGISTER_CLASS(M_S_Join_Room_Status);
REGISTER_CLASS(M_S_Move_To_Game_Play);
REGISTER_CLASS(M_S_Finish);
REGISTER_CLASS(M_S_Join_Tournament_Status);
REGISTER_CLASS(M_S_Set_Auto_Mode);
REGISTER_CLASS(M_S_Sync_Room_Status);
REGISTER_CLASS(M_S_Ready_Play_Room);
REGISTER_CLASS(M_S_Room_Error_To_Play);
REGISTER_CLASS(M_S_KickOff_Room);
REGISTER_CLASS(M_S_SyncUserBehavior);
REGISTER_CLASS(M_S_Chat_Room);
REGISTER_CLASS(MC_S_Connected);

void M_S_HasError::Process() { Log::Error("Co error server gui ve ne:{}", EnumName(ResultCode(error_code))); }

void RoomEvent::Announce(std::shared_ptr<RoomEvent> event, MessagesFromServer id) {
  // The number is carried over unchanged, so `MessagesFromServer` and `MessageBusType` must agree
  // on the value of each posted event.
  core::MessageBus::Annouce({core::MessageBusType(id), std::move(event)});
}

// The manager must exist by now. The match is exact, so an event without a `room_id` passes only
// while the current one is empty too.
bool RoomEvent::IsForOurRoom() const { return room_id == NxNetworkManager::Instance()->room_id; }

void M_S_Finish::Process() {
  // A late finish of a room already left is dropped without a trace.
  if (IsForOurRoom()) Post(*this, MessagesFromServer::Evt_Room_Finish);
}

void M_S_SyncUserBehavior::Process() {
  if (IsForOurRoom()) Post(*this, MessagesFromServer::Evt_SyncBehaviorToRoom);
}

void M_S_Chat_Room::Process() {
  // Unlike the other two filtered events, a chat line for another room leaves a log entry with
  // both ids.
  if (IsForOurRoom()) return Post(*this, MessagesFromServer::Evt_Room_Chat);
  Log::Error("M_S_Chat_Room Ignore because not in newest user room:{},{}", room_id,
             NxNetworkManager::Instance()->room_id);
}

void M_S_HasError::Reflect(Type<M_S_HasError>& type) { type.Field("error_code", &M_S_HasError::error_code); }

void RoomEvent::Reflect(Type<RoomEvent>& type) { type.Field("room_id", &RoomEvent::room_id); }

void RoomStateEvent::Reflect(Type<RoomStateEvent>& type) {
  type.Base<RoomEvent>().Field("extra", &RoomStateEvent::extra).Field("room", &RoomStateEvent::room);
}

void TimedRoomEvent::Reflect(Type<TimedRoomEvent>& type) {
  type.Base<RoomEvent>()
      .Field("time_server", &TimedRoomEvent::time_server)
      .Field("result_code", &TimedRoomEvent::result_code)
      .Field("extra", &TimedRoomEvent::extra)
      .Field("room", &TimedRoomEvent::room);
}

void RoomNotice::Reflect(Type<RoomNotice>& type) {
  type.Base<RoomEvent>().Field("result_code", &RoomNotice::result_code).Field("extra", &RoomNotice::extra);
}

void M_S_SyncUserBehavior::Reflect(Type<M_S_SyncUserBehavior>& type) {
  type.Base<RoomEvent>()
      .Field("server_time", &M_S_SyncUserBehavior::server_time)
      .Field("result_code", &M_S_SyncUserBehavior::result_code)
      .Field("new_sync_data", &M_S_SyncUserBehavior::new_sync_data);
}

void M_S_Chat_Room::Reflect(Type<M_S_Chat_Room>& type) {
  type.Base<RoomEvent>()
      .Field("result_code", &M_S_Chat_Room::result_code)
      .Field("user_chat_sid", &M_S_Chat_Room::user_chat_sid)
      .Field("user_id", &M_S_Chat_Room::user_id)
      .Field("user_name", &M_S_Chat_Room::user_name)
      .Field("content", &M_S_Chat_Room::content);
}

// Has no `Process`: it goes to the callback of a connect, not to the bus.
void MC_S_Connected::Reflect(Type<MC_S_Connected>& type) { type.Field("id", &MC_S_Connected::id); }

}  // namespace tessaly::rooms
