// The room server's answers, whichever transport carried them.
#pragma once

#include "platform/base/callback.h"
#include "rooms/protocol/models.h"

namespace tessaly::rooms {

struct BaseResponse : Object {
  static void Reflect(Type<BaseResponse>& type);

  int result_code = 0;  ///< A `ResultCode`.
};

/// The answer is of the class that goes with the request, and lasts for the call.
using ResponseCallback = Callback<const BaseResponse&>;

struct ResponsePing : BaseResponse {
  static void Reflect(Type<ResponsePing>& type);

  int64_t server_time = 0;
};

struct TextResponse : BaseResponse {
  static void Reflect(Type<TextResponse>& type);

  std::string extra;  ///< The server's free text.
};

struct ResponseLeaveRoom : TextResponse {};
struct ResponseSyncReady : TextResponse {};
struct ResponseMoveToGamePlay : TextResponse {};
struct ResponseSyncBehavior : TextResponse {};
struct ResponseAutoPlayMode : TextResponse {};
struct ResponseChatRoom : TextResponse {};

struct ResponseLogin : TextResponse {
  static void Reflect(Type<ResponseLogin>& type);

  bool is_init = false;
  std::string sid;
  std::string user_id;
  std::string user_name;
};

// The answers to creating a room, kicking a player out and listing the rooms carry their result in a `result_code`
// of their own, which hides the base's: read through a `BaseResponse`, theirs is always 0.

struct ResponseKickoutAPlayer : TextResponse {
  static void Reflect(Type<ResponseKickoutAPlayer>& type);

  int result_code = 0;
  int64_t time_server = 0;
};

struct ResponseAllAvailableRoom : TextResponse {
  static void Reflect(Type<ResponseAllAvailableRoom>& type);

  int result_code = 0;
  int time_server = 0;
  std::vector<RoomServerData> list_room;
};

struct RoomResponse : TextResponse {
  static void Reflect(Type<RoomResponse>& type);

  int64_t time_server = 0;
  RoomServerData room;  ///< Empty in a refusal.
};

/// Answers a quick match and a tournament alike.
struct ResponseJoinRoom : RoomResponse {};
struct ResponseCreateCustom : RoomResponse {
  static void Reflect(Type<ResponseCreateCustom>& type);

  int result_code = 0;
};
struct ResponseJoinRoomCustom : RoomResponse {};
struct ResponseRoomInfo : RoomResponse {};

}  // namespace tessaly::rooms
