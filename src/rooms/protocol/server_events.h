// What the room server says unasked. A room event posts itself on the message bus, under the kind of its number:
//
//     const auto chat = message.data.As<std::shared_ptr<M_S_Chat_Room>>();
#pragma once

#include "rooms/protocol/models.h"

namespace tessaly::rooms {

struct M_S_Base : Object {
  virtual void Process() = 0;
};

/// Is logged, not posted.
struct M_S_HasError : M_S_Base {
  static void Reflect(Type<M_S_HasError>& type);

  void Process() override;

  int error_code = 0;
};

struct RoomEvent : M_S_Base {
  static void Reflect(Type<RoomEvent>& type);

  std::string room_id;

 protected:
  /// The bus delivers later, so it gets a copy of its own.
  template <class Event>
  static void Post(const Event& event, MessagesFromServer id) {
    Announce(std::make_shared<Event>(event), id);
  }
  bool IsForOurRoom() const;

 private:
  static void Announce(std::shared_ptr<RoomEvent> event, MessagesFromServer id);
};

struct RoomStateEvent : RoomEvent {
  static void Reflect(Type<RoomStateEvent>& type);

  std::string extra;
  RoomServerData room;
};

struct M_S_Join_Room_Status : RoomStateEvent {
  void Process() override { Post(*this, MessagesFromServer::Evt_Room_Join_Status); }
};

struct M_S_Move_To_Game_Play : RoomStateEvent {
  void Process() override { Post(*this, MessagesFromServer::Evt_Room_MoveTo_Gameplay); }
};

/// Posted for the current room only.
struct M_S_Finish : RoomStateEvent {
  void Process() override;
};

struct M_S_Join_Tournament_Status : RoomStateEvent {
  M_S_Join_Tournament_Status() = default;
  explicit M_S_Join_Tournament_Status(const M_S_Join_Room_Status& other) : RoomStateEvent(other) {}

  void Process() override { Post(*this, MessagesFromServer::Evt_Tour_Join_Status); }
};

struct M_S_Set_Auto_Mode : RoomStateEvent {
  void Process() override { Post(*this, MessagesFromServer::Evt_Set_Auto_Mode); }
};

struct TimedRoomEvent : RoomEvent {
  static void Reflect(Type<TimedRoomEvent>& type);

  int64_t time_server = 0;
  int result_code = 0;
  std::string extra;
  RoomServerData room;
};

struct M_S_Sync_Room_Status : TimedRoomEvent {
  void Process() override { Post(*this, MessagesFromServer::Evt_Room_Sync_Status); }
};

struct M_S_Ready_Play_Room : TimedRoomEvent {
  void Process() override { Post(*this, MessagesFromServer::Evt_Room_Ready_To_Play); }
};

struct RoomNotice : RoomEvent {
  static void Reflect(Type<RoomNotice>& type);

  int result_code = 0;
  std::string extra;
};

struct M_S_Room_Error_To_Play : RoomNotice {
  void Process() override { Post(*this, MessagesFromServer::Evt_Room_Error_To_Play); }
};

struct M_S_KickOff_Room : RoomNotice {
  void Process() override { Post(*this, MessagesFromServer::Evt_Kick_out); }
};

/// The live scores of a room's players. Posted for the current room only.
struct M_S_SyncUserBehavior : RoomEvent {
  static void Reflect(Type<M_S_SyncUserBehavior>& type);

  void Process() override;

  int64_t server_time = 0;
  int result_code = 0;
  std::vector<ServerPlayerView> new_sync_data;
};

/// Posted for the current room only.
struct M_S_Chat_Room : RoomEvent {
  static void Reflect(Type<M_S_Chat_Room>& type);

  void Process() override;

  int result_code = 0;
  std::string user_chat_sid;  ///< The `sid` of the writer.
  std::string user_id;
  std::string user_name;
  std::string content;
};

/// What the callback of a `Connect` receives. Only the JSON transport fills it.
struct MC_S_Connected : Object {
  static void Reflect(Type<MC_S_Connected>& type);

  std::string id;
};

}  // namespace tessaly::rooms
