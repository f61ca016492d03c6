/*
 * Registers the request classes and names their JSON fields. Every specific request sets its type
 * code in its constructor, and its `Reflect` adds its own fields to those of `BaseRequest`, so a
 * new field has to be added to both the struct and its `Reflect`.
 */
#include "rooms/protocol/requests.h"

namespace tessaly::rooms {

REGISTER_CLASS(BaseRequest);
// The plain requests are aliases of `PlainRequest` with different codes, hence distinct classes
// that can each be registered. They declare no `Reflect` of their own and inherit that of
// `BaseRequest`.
REGISTER_CLASS(RequestPing);
REGISTER_CLASS(RequestJoinRoom);
REGISTER_CLASS(RequestLeaveRoom);
REGISTER_CLASS(RequestMoveToGamePlay);
REGISTER_CLASS(RequestJoinTournament);
REGISTER_CLASS(RequestAllAvailableRoom);
REGISTER_CLASS(RequestLogin);
REGISTER_CLASS(RequestSyncReady);
REGISTER_CLASS(RequestSyncBehavior);
REGISTER_CLASS(RequestAutoPlayMode);
REGISTER_CLASS(RequestCreateCustom);
REGISTER_CLASS(RequestJoinRoomCustom);
REGISTER_CLASS(RequestKickoutAPlayer);
REGISTER_CLASS(RequestRoomInfo);
REGISTER_CLASS(RequestChatRoom);

// In `crow(crow)` and its like, the outer name is the member and the inner one the parameter.
// `session_id` and `version` are not set here: they keep the defaults from the struct, and a
// caller with a session assigns it afterwards.
RequestLogin::RequestLogin(std::string userId, std::string name, int crow, int level, int win, int lose, int elo,
                           std::string country)
    : BaseRequest(RequestType::Login),
      user_id(std::move(userId)),
      user_name(std::move(name)),
      crow(crow),
      level(level),
      win(win),
      lose(lose),
      elo(elo),
      country(std::move(country)) {}

void BaseRequest::Reflect(Type<BaseRequest>& type) { type.Field("type", &BaseRequest::type); }

void RequestLogin::Reflect(Type<RequestLogin>& type) {
  type.Base<BaseRequest>()
      .Field("user_id", &RequestLogin::user_id)
      .Field("user_name", &RequestLogin::user_name)
      .Field("crow", &RequestLogin::crow)
      .Field("level", &RequestLogin::level)
      .Field("win", &RequestLogin::win)
      .Field("lose", &RequestLogin::lose)
      .Field("elo", &RequestLogin::elo)
      .Field("country", &RequestLogin::country)
      .Field("session_id", &RequestLogin::session_id)
      .Field("version", &RequestLogin::version);
}

void RequestSyncReady::Reflect(Type<RequestSyncReady>& type) {
  type.Base<BaseRequest>().Field("total_node", &RequestSyncReady::total_node);
}

// The scores form a nested object under "sync_data", with the keys from `SyncDataView::Reflect`.
void RequestSyncBehavior::Reflect(Type<RequestSyncBehavior>& type) {
  type.Base<BaseRequest>().Field("sync_data", &RequestSyncBehavior::sync_data);
}

// `auto` is a C++ keyword, so the member has a trailing underscore that the key must not have.
void RequestAutoPlayMode::Reflect(Type<RequestAutoPlayMode>& type) {
  type.Base<BaseRequest>().Field("auto", &RequestAutoPlayMode::auto_).Field("room_id", &RequestAutoPlayMode::room_id);
}

void RequestCreateCustom::Reflect(Type<RequestCreateCustom>& type) {
  type.Base<BaseRequest>().Field("room_name", &RequestCreateCustom::room_name);
}

void RequestJoinRoomCustom::Reflect(Type<RequestJoinRoomCustom>& type) {
  type.Base<BaseRequest>().Field("unique_id", &RequestJoinRoomCustom::unique_id);
}

void RequestKickoutAPlayer::Reflect(Type<RequestKickoutAPlayer>& type) {
  type.Base<BaseRequest>().Field("player_kick_sid", &RequestKickoutAPlayer::player_kick_sid);
}

void RequestRoomInfo::Reflect(Type<RequestRoomInfo>& type) {
  type.Base<BaseRequest>().Field("room_id", &RequestRoomInfo::room_id);
}

void RequestChatRoom::Reflect(Type<RequestChatRoom>& type) {
  type.Base<BaseRequest>().Field("content", &RequestChatRoom::content);
}

}  // namespace tessaly::rooms
