// The numbers of the room protocol. Records hold them as plain ints, since a server may send any.
#pragma once

#include "platform/base/enum.h"

namespace tessaly::rooms {

// clang-format off
NAMED_ENUM(RequestType,
  None = 0, Ping = 2, Login = 10, JoinRoom = 11, LeaveRoom = 12, SyncReadyToPlay = 13, MoveToGameplay = 14,
  SyncUserBehavior = 15, PlayerDie = 16, Tournament_Join = 17, Auto_Mode = 18, V3CreateRoom = 31, V3JoinCustom = 32,
  V3KickOut = 33, V3GetAllAvailableRoom = 34, V3GetLastestActiveUser = 35, V3RoomInfo = 36, Viewer_Another = 101,
  ChatInRoom = 1001);

NAMED_ENUM(ResultCode,
  OK = 1, ALREADY_JOIN_ROOM = 2, FAILED = -101, NOT_FOUND = -102, PENDING = -103, CLOSED = -104, TIME_OUT = -105,
  EXPIRED = -106, DATABASE_ERROR = -107, ALREADY_LOGIN = -108, NEED_MORE_PLAYER = -109, ERROR_FULL = -110,
  ERROR_RUNNING = -111, SERVER_MAINTAIN = -120);

/// On the wire an event is named by its number, and it reaches the message bus under the kind of that number.
NAMED_ENUM(MessagesFromServer,
  None = 0, Connected = 1, Evt_Room_Join_Status = 201, Evt_Room_MoveTo_Gameplay = 202, Evt_Room_Sync_Status = 203,
  Evt_Room_Error_To_Play = 204, Evt_Room_Ready_To_Play = 205, Evt_Room_Finish = 206, Evt_SyncBehaviorToRoom = 207,
  Evt_Room_Chat = 208, Evt_Kick_out = 209, Evt_Tour_Join_Status = 210, Evt_Set_Auto_Mode = 211, Evt_HasError = 1000);

NAMED_ENUM(GameMessagesToServer, None = 0, JoinRoom = 1, TestFunc = 10001, TestPacket = 10002);

NAMED_ENUM(ChatMessageToServer,
  None = 0, ConnectChat = 100, ChatPrivate = 101, ChatPublic = 102, JoinChatRoom = 103, LeaveChatRoom = 104,
  JoinChatParty = 105, LeaveChatParty = 106, eventType = 107);
// clang-format on

enum class ROOM_STATUS { OPEN = 1, WAIT_SYNC, RUNNING, CLOSED, WAITING_REPLAY };
enum class PLAYER_VIEW_STATUS { WAIT, RUNNING, DIE, OUT_ROOM };

inline std::string EventName(MessagesFromServer id) { return std::to_string(int(id)); }

/// The namespace, or endpoint, that both transports join, and the event that carries their requests.
inline constexpr const char* kGameEndpoint = "/gameserver";
inline constexpr const char* kRequestEvent = "request";

}  // namespace tessaly::rooms
