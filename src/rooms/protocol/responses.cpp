/*
 * Describes the fields of the room server's answers by name, so that code holding only a class,
 * such as the JSON client with its `respType`, can have an object of that class filled from text.
 * Each description first takes over its base's fields through `Base` and then adds its own, so a
 * field added to a base reaches the answers built on it. The concrete answers are registered;
 * `TextResponse` and `RoomResponse` serve only as bases.
 */
#include "rooms/protocol/responses.h"

namespace tessaly::rooms {

REGISTER_CLASS(BaseResponse);
REGISTER_CLASS(ResponsePing);
REGISTER_CLASS(ResponseLeaveRoom);
REGISTER_CLASS(ResponseSyncReady);
REGISTER_CLASS(ResponseMoveToGamePlay);
REGISTER_CLASS(ResponseSyncBehavior);
REGISTER_CLASS(ResponseAutoPlayMode);
REGISTER_CLASS(ResponseChatRoom);
REGISTER_CLASS(ResponseLogin);
REGISTER_CLASS(ResponseKickoutAPlayer);
REGISTER_CLASS(ResponseAllAvailableRoom);
REGISTER_CLASS(ResponseJoinRoom);
REGISTER_CLASS(ResponseCreateCustom);
REGISTER_CLASS(ResponseJoinRoomCustom);
REGISTER_CLASS(ResponseRoomInfo);

void BaseResponse::Reflect(Type<BaseResponse>& type) { type.Field("result_code", &BaseResponse::result_code); }

// Builds on `BaseResponse` directly, so a ping's answer has no `extra`.
void ResponsePing::Reflect(Type<ResponsePing>& type) {
  type.Base<BaseResponse>().Field("server_time", &ResponsePing::server_time);
}

// Also serves the six answers that add nothing to `TextResponse`, from `ResponseLeaveRoom` to
// `ResponseChatRoom`.
void TextResponse::Reflect(Type<TextResponse>& type) { type.Base<BaseResponse>().Field("extra", &TextResponse::extra); }

void ResponseLogin::Reflect(Type<ResponseLogin>& type) {
  type.Base<TextResponse>()
      .Field("is_init", &ResponseLogin::is_init)
      .Field("sid", &ResponseLogin::sid)
      .Field("user_id", &ResponseLogin::user_id)
      .Field("user_name", &ResponseLogin::user_name);
}

void ResponseKickoutAPlayer::Reflect(Type<ResponseKickoutAPlayer>& type) {
  // The pointer names the derived `result_code`, so a callback must cast its `BaseResponse` to
  // this class to see the result.
  type.Base<TextResponse>()
      .Field("result_code", &ResponseKickoutAPlayer::result_code)
      .Field("time_server", &ResponseKickoutAPlayer::time_server);
}

void ResponseAllAvailableRoom::Reflect(Type<ResponseAllAvailableRoom>& type) {
  type.Base<TextResponse>()
      .Field("result_code", &ResponseAllAvailableRoom::result_code)
      .Field("time_server", &ResponseAllAvailableRoom::time_server)
      .Field("list_room", &ResponseAllAvailableRoom::list_room);
}

void RoomResponse::Reflect(Type<RoomResponse>& type) {
  type.Base<TextResponse>().Field("time_server", &RoomResponse::time_server).Field("room", &RoomResponse::room);
}

void ResponseCreateCustom::Reflect(Type<ResponseCreateCustom>& type) {
  type.Base<RoomResponse>().Field("result_code", &ResponseCreateCustom::result_code);
}

}  // namespace tessaly::rooms
