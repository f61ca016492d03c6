// The plain JSON messages of the older transport, which stand outside the scheme of request and answer.
#pragma once

#include "platform/base/callback.h"
#include "rooms/protocol/server_events.h"

namespace tessaly::rooms {

class NxClient;

/// Gets a server event's first argument, read as the class that was named with the callback.
using MessageCallback = Callback<const Object&>;

/// A message for the game endpoint. Without that endpoint, `Send` does nothing.
struct M_C_Base : Object {
  static void Reflect(Type<M_C_Base>& type);

  void Send(NxClient& client) const;
  /// The callback stays registered after its use.
  void Send(NxClient& client, MessagesFromServer responseMess, const Class& responseType,
            MessageCallback callback) const;

  int type = 0;  ///< A `GameMessagesToServer`.

 protected:
  explicit M_C_Base(GameMessagesToServer code) : type(int(code)) {}
};

struct M_C_JoinRoom : M_C_Base {
  static void Reflect(Type<M_C_JoinRoom>& type);

  explicit M_C_JoinRoom(int rid) : M_C_Base(GameMessagesToServer::JoinRoom), room_id(rid) {}

  int room_id;
  int room_type = 0;
};

/// A message for the chat endpoint. Nothing opens that yet, so these go nowhere; rooms chat by `RequestChatRoom`.
struct M_Chat_Base : Object {
  static void Reflect(Type<M_Chat_Base>& type);

  void Send(NxClient& client) const;

  int type = 0;  ///< A `ChatMessageToServer`.

 protected:
  explicit M_Chat_Base(ChatMessageToServer code) : type(int(code)) {}
};

struct M_Chat_Connect : M_Chat_Base {
  static void Reflect(Type<M_Chat_Connect>& type);

  M_Chat_Connect(std::string name, std::string uid)
      : M_Chat_Base(ChatMessageToServer::ConnectChat), name(std::move(name)), uid(std::move(uid)) {}

  std::string name;
  std::string uid;
};

struct M_Chat_Private : M_Chat_Base {
  static void Reflect(Type<M_Chat_Private>& type);

  M_Chat_Private(std::string mess, std::string uid)
      : M_Chat_Base(ChatMessageToServer::ChatPrivate), mess(std::move(mess)), uid(std::move(uid)) {}

  std::string mess;
  std::string uid;
};

struct M_Chat_Public : M_Chat_Base {
  static void Reflect(Type<M_Chat_Public>& type);

  M_Chat_Public(int channel, std::string mess)
      : M_Chat_Base(ChatMessageToServer::ChatPublic), channel(channel), mess(std::move(mess)) {}

  int channel;
  std::string mess;
};

struct M_Chat_JoinRoom : M_Chat_Base {
  static void Reflect(Type<M_Chat_JoinRoom>& type);

  explicit M_Chat_JoinRoom(std::string room) : M_Chat_Base(ChatMessageToServer::JoinChatRoom), room(std::move(room)) {}

  std::string room;
};

struct M_Chat_LeaveRoom : M_Chat_Base {
  M_Chat_LeaveRoom() : M_Chat_Base(ChatMessageToServer::LeaveChatRoom) {}
};

struct M_Chat_JoinParty : M_Chat_Base {
  static void Reflect(Type<M_Chat_JoinParty>& type);

  explicit M_Chat_JoinParty(std::string party) : M_Chat_Base(ChatMessageToServer::JoinChatParty), p(std::move(party)) {}

  std::string p;
};

struct M_Chat_LeaveParty : M_Chat_Base {
  M_Chat_LeaveParty() : M_Chat_Base(ChatMessageToServer::LeaveChatParty) {}
};

struct M_Chat_Action : M_Chat_Base {
  static void Reflect(Type<M_Chat_Action>& type);

  explicit M_Chat_Action(std::string id) : M_Chat_Base(ChatMessageToServer::eventType), id(std::move(id)) {}

  std::string id;
};

// The events of the chat endpoint.

struct M_S_ChatPublic : M_S_Base {
  static void Reflect(Type<M_S_ChatPublic>& type);

  void Process() override {}

  int channel = 0;
  std::string user;
  std::string mess;
  std::string clientid;
  std::string uid;
};

struct M_S_ChatPrivate : M_S_Base {
  static void Reflect(Type<M_S_ChatPrivate>& type);

  void Process() override;

  std::string user;
  std::string mess;
  std::string clientid;
  std::string uid;
  bool mychat = false;
};

struct M_S_EventType : M_S_Base {
  static void Reflect(Type<M_S_EventType>& type);

  void Process() override;

  std::string id;
  std::string clientid;
  std::string uid;
  std::string user;
};

struct M_S_SystemMess : M_S_Base {
  static void Reflect(Type<M_S_SystemMess>& type);

  void Process() override;

  std::string mess;
};

struct M_S_GlobalMessage : M_S_Base {
  static void Reflect(Type<M_S_GlobalMessage>& type);

  void Process() override {}

  std::string message;
  int num = 0;
};

// Records for a `MessageCallback`.

struct MC_S_Login : Object {
  static void Reflect(Type<MC_S_Login>& type);

  int error_code = 0;
  bool is_init = false;
};

struct MC_S_EventUserMessage : Object {
  static void Reflect(Type<MC_S_EventUserMessage>& type);

  int eventType = 0;
  std::string uid;
  std::string nickName;
  int64_t time = 0;
};

struct MC_S_ResultTestFunc : Object {
  static void Reflect(Type<MC_S_ResultTestFunc>& type);

  int result_code = 0;
  std::string value;
};

}  // namespace tessaly::rooms
