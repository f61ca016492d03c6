// What a caller can ask of the room server, whichever transport carries it.
#pragma once

#include "rooms/protocol/models.h"

namespace tessaly::rooms {

// The common part of all requests. The derived constructors choose `type`, so that code and class
// agree; overwriting it later would break that match.
struct BaseRequest : Object {
  static void Reflect(Type<BaseRequest>& type);

  // Leaves `type` at -1 until someone sets it.
  BaseRequest() = default;
  explicit BaseRequest(RequestType code) : type(int(code)) {}

  int type = -1;  ///< A `RequestType`.
};

/// A request that says nothing but its type.
template <RequestType kType>
struct PlainRequest : BaseRequest {
  // The code comes from the template argument, so a caller cannot pass a wrong one.
  PlainRequest() : BaseRequest(kType) {}
};

using RequestPing = PlainRequest<RequestType::Ping>;
using RequestJoinRoom = PlainRequest<RequestType::JoinRoom>;  ///< A quick match.
using RequestLeaveRoom = PlainRequest<RequestType::LeaveRoom>;
using RequestMoveToGamePlay = PlainRequest<RequestType::MoveToGameplay>;
using RequestJoinTournament = PlainRequest<RequestType::Tournament_Join>;
using RequestAllAvailableRoom = PlainRequest<RequestType::V3GetAllAvailableRoom>;

struct RequestLogin : BaseRequest {
  static void Reflect(Type<RequestLogin>& type);

  // Only the id and the name are required. The five numbers in the middle are all `int`, so the
  // compiler will not notice if two of them are swapped.
  RequestLogin(std::string userId, std::string name, int crow = 0, int level = 0, int win = 0, int lose = 0,
               int elo = 0, std::string country = {});

  std::string user_id;
  std::string user_name;
  int crow;  ///< Crowns.
  int level;
  int win;
  int lose;
  int elo;
  std::string country;
  // Empty until assigned, which keeps "no session" distinct from a session with an empty text.
  std::optional<std::string> session_id;
  std::string version = "6.20.010";
};

struct RequestSyncReady : BaseRequest {
  static void Reflect(Type<RequestSyncReady>& type);

  explicit RequestSyncReady(int total) : BaseRequest(RequestType::SyncReadyToPlay), total_node(total) {}

  int total_node;
};

struct RequestSyncBehavior : BaseRequest {
  static void Reflect(Type<RequestSyncBehavior>& type);

  // Takes the scores by value, so the request holds a snapshot that later taps do not change.
  explicit RequestSyncBehavior(SyncDataView data) : BaseRequest(RequestType::SyncUserBehavior), sync_data(data) {}

  SyncDataView sync_data;
};

struct RequestAutoPlayMode : BaseRequest {
  static void Reflect(Type<RequestAutoPlayMode>& type);

  // Carries the wanted state and not a toggle, so sending it twice asks for the same thing.
  RequestAutoPlayMode(bool on, std::string roomId)
      : BaseRequest(RequestType::Auto_Mode), auto_(on), room_id(std::move(roomId)) {}

  bool auto_;  ///< "auto" on the wire.
  std::string room_id;
};

struct RequestCreateCustom : BaseRequest {
  static void Reflect(Type<RequestCreateCustom>& type);

  explicit RequestCreateCustom(std::string name) : BaseRequest(RequestType::V3CreateRoom), room_name(std::move(name)) {}

  std::string room_name;
};

// Joins by the number in `RoomServerData::unique_id`, not by the text `room_id` that
// `RequestRoomInfo` uses.
struct RequestJoinRoomCustom : BaseRequest {
  static void Reflect(Type<RequestJoinRoomCustom>& type);

  explicit RequestJoinRoomCustom(int number) : BaseRequest(RequestType::V3JoinCustom), unique_id(number) {}

  int unique_id;
};

// Names the player by `sid`, the server's own id, and not by `user_id`. Both are strings, so the
// compiler cannot tell them apart.
struct RequestKickoutAPlayer : BaseRequest {
  static void Reflect(Type<RequestKickoutAPlayer>& type);

  explicit RequestKickoutAPlayer(std::string sid)
      : BaseRequest(RequestType::V3KickOut), player_kick_sid(std::move(sid)) {}

  std::string player_kick_sid;
};

struct RequestRoomInfo : BaseRequest {
  static void Reflect(Type<RequestRoomInfo>& type);

  explicit RequestRoomInfo(std::string roomId) : BaseRequest(RequestType::V3RoomInfo), room_id(std::move(roomId)) {}

  std::string room_id;
};

struct RequestChatRoom : BaseRequest {
  static void Reflect(Type<RequestChatRoom>& type);

  // Moves the text in and does not check it, so an empty one still makes a request.
  explicit RequestChatRoom(std::string text) : BaseRequest(RequestType::ChatInRoom), content(std::move(text)) {}

  std::string content;
};

}  // namespace tessaly::rooms
