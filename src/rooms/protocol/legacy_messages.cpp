/*
 * Carries the older transport's messages between C++ records and JSON. An outgoing message is
 * built with its type code already set, then `Send` turns it into text with `WriteRecord` and
 * passes it to the game or the chat endpoint of the `NxClient`. The `Reflect` functions supply the
 * JSON keys for both directions, so they and the structs must change together. Incoming events end
 * in `Process`, which at most writes a log line here.
 */
#include "rooms/protocol/legacy_messages.h"

#include "platform/base/text.h"
#include "rooms/protocol/record_json.h"
#include "rooms/transport/nx_client.h"

namespace tessaly::rooms {

// `M_C_Base` and `M_Chat_Base` are left out: their constructors are protected, so they exist only
// as part of a concrete message.
REGISTER_CLASS(M_C_JoinRoom);
REGISTER_CLASS(M_Chat_Connect);
REGISTER_CLASS(M_Chat_Private);
REGISTER_CLASS(M_Chat_Public);
REGISTER_CLASS(M_Chat_JoinRoom);
REGISTER_CLASS(M_Chat_LeaveRoom);
REGISTER_CLASS(M_Chat_JoinParty);
REGISTER_CLASS(M_Chat_LeaveParty);
REGISTER_CLASS(M_Chat_Action);
REGISTER_CLASS(M_S_ChatPublic);
REGISTER_CLASS(M_S_ChatPrivate);
REGISTER_CLASS(M_S_EventType);
REGISTER_CLASS(M_S_SystemMess);
REGISTER_CLASS(M_S_GlobalMessage);
REGISTER_CLASS(MC_S_Login);
REGISTER_CLASS(MC_S_EventUserMessage);
REGISTER_CLASS(MC_S_ResultTestFunc);

void M_C_Base::Send(NxClient& client) const {
  if (!client.GameClient()) return;
  // Kept in a variable because the log and the endpoint both get the same text.
  const std::string json = WriteRecord(*this);
  Log::Warning("Send Message:{}-{}", EnumName(GameMessagesToServer(type)), json);
  client.GameClient()->SendJson(json);
}

// The endpoint is tested first, so a message that cannot go out leaves no handler behind. The
// handler is registered before the send, so that even a very quick answer finds it. Each call
// registers anew.
void M_C_Base::Send(NxClient& client, MessagesFromServer responseMess, const Class& responseType,
                    MessageCallback callback) const {
  if (!client.GameClient()) return;
  client.RegisterHandlerWithCallback(responseMess, responseType, std::move(callback), false);
  client.GameClient()->SendJson(WriteRecord(*this));
}

void M_Chat_Base::Send(NxClient& client) const {
  if (client.ChatClient()) client.ChatClient()->SendJson(WriteRecord(*this));
}

void M_S_ChatPrivate::Process() {
  Log::Info("[Private]:{}-{} say {} my chat : {}", clientid, user, mess, BoolText(mychat));
}

void M_S_EventType::Process() { Log::Warning("chat action : {}", id); }

void M_S_SystemMess::Process() { Log::Warning("[M_S_SystemMess]:{}", mess); }

void M_C_Base::Reflect(Type<M_C_Base>& type) { type.Field("type", &M_C_Base::type); }

// `room_type` is not a constructor argument, so it goes out as 0 unless the caller sets it before
// `Send`.
void M_C_JoinRoom::Reflect(Type<M_C_JoinRoom>& type) {
  type.Base<M_C_Base>().Field("room_id", &M_C_JoinRoom::room_id).Field("room_type", &M_C_JoinRoom::room_type);
}

void M_Chat_Base::Reflect(Type<M_Chat_Base>& type) { type.Field("type", &M_Chat_Base::type); }

void M_Chat_Connect::Reflect(Type<M_Chat_Connect>& type) {
  type.Base<M_Chat_Base>().Field("name", &M_Chat_Connect::name).Field("uid", &M_Chat_Connect::uid);
}

void M_Chat_Private::Reflect(Type<M_Chat_Private>& type) {
  type.Base<M_Chat_Base>().Field("mess", &M_Chat_Private::mess).Field("uid", &M_Chat_Private::uid);
}

void M_Chat_Public::Reflect(Type<M_Chat_Public>& type) {
  type.Base<M_Chat_Base>().Field("channel", &M_Chat_Public::channel).Field("mess", &M_Chat_Public::mess);
}

void M_Chat_JoinRoom::Reflect(Type<M_Chat_JoinRoom>& type) {
  type.Base<M_Chat_Base>().Field("room", &M_Chat_JoinRoom::room);
}

// The key is the single letter "p", although the constructor calls its argument `party`.
void M_Chat_JoinParty::Reflect(Type<M_Chat_JoinParty>& type) {
  type.Base<M_Chat_Base>().Field("p", &M_Chat_JoinParty::p);
}

void M_Chat_Action::Reflect(Type<M_Chat_Action>& type) { type.Base<M_Chat_Base>().Field("id", &M_Chat_Action::id); }

// Unlike the outgoing messages, the events name no base here and have no `type` among their
// fields.
void M_S_ChatPublic::Reflect(Type<M_S_ChatPublic>& type) {
  type.Field("channel", &M_S_ChatPublic::channel)
      .Field("user", &M_S_ChatPublic::user)
      .Field("mess", &M_S_ChatPublic::mess)
      .Field("clientid", &M_S_ChatPublic::clientid)
      .Field("uid", &M_S_ChatPublic::uid);
}

void M_S_ChatPrivate::Reflect(Type<M_S_ChatPrivate>& type) {
  type.Field("user", &M_S_ChatPrivate::user)
      .Field("mess", &M_S_ChatPrivate::mess)
      .Field("clientid", &M_S_ChatPrivate::clientid)
      .Field("uid", &M_S_ChatPrivate::uid)
      .Field("mychat", &M_S_ChatPrivate::mychat);
}

void M_S_EventType::Reflect(Type<M_S_EventType>& type) {
  type.Field("id", &M_S_EventType::id)
      .Field("clientid", &M_S_EventType::clientid)
      .Field("uid", &M_S_EventType::uid)
      .Field("user", &M_S_EventType::user);
}

void M_S_SystemMess::Reflect(Type<M_S_SystemMess>& type) { type.Field("mess", &M_S_SystemMess::mess); }

void M_S_GlobalMessage::Reflect(Type<M_S_GlobalMessage>& type) {
  type.Field("message", &M_S_GlobalMessage::message).Field("num", &M_S_GlobalMessage::num);
}

void MC_S_Login::Reflect(Type<MC_S_Login>& type) {
  type.Field("error_code", &MC_S_Login::error_code).Field("is_init", &MC_S_Login::is_init);
}

// These keys are in camel case, unlike "error_code" or "result_code" in the neighbouring records.
// `ReadRecord` skips a key that it cannot find, so a respelled one would leave its field at the
// default without an error.
void MC_S_EventUserMessage::Reflect(Type<MC_S_EventUserMessage>& type) {
  type.Field("eventType", &MC_S_EventUserMessage::eventType)
      .Field("uid", &MC_S_EventUserMessage::uid)
      .Field("nickName", &MC_S_EventUserMessage::nickName)
      .Field("time", &MC_S_EventUserMessage::time);
}

void MC_S_ResultTestFunc::Reflect(Type<MC_S_ResultTestFunc>& type) {
  type.Field("result_code", &MC_S_ResultTestFunc::result_code).Field("value", &MC_S_ResultTestFunc::value);
}

}  // namespace tessaly::rooms
