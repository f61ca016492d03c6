/*
 * Translates between the program's own records and the protobuf envelopes. BuildEnvelope picks a
 * request's body by its type number; ReadAnswer and ReadPush pick the class for a type or event
 * number and return it as its base. The templates between them test at compile time which fields a
 * class has, so one body of code serves many classes. ParseEnvelope reads raw bytes, and
 * DescribeEnvelope gives an envelope as JSON with its token fields cleared. No state is kept
 * between calls.
 */
#include "rooms/protocol/envelopes.h"

#include <google/protobuf/util/json_util.h>

#include "rooms/vel_qu_transfer.pb.h"

namespace tessaly::rooms {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void Fill(proto::REQUESTLogin& body, const RequestLogin& login) {
  body.set_user_id(login.user_id);
  body.set_user_name(login.user_name);
  body.set_level(login.level);
  body.set_crown(login.crow);
  body.set_win(login.win);
  body.set_lose(login.lose);
  body.set_elo(login.elo);
  body.set_country(login.country);
}

void Fill(proto::DataSyncContent& body, const SyncDataView& view) {
  body.set_game_status(view.game_status);
  body.set_perfect(view.perfect);
  body.set_good(view.good);
  body.set_bad(view.bad);
  body.set_score(view.score);
}

// The type number and the class of a request must agree: one numbered Login that is not a
// RequestLogin makes this cast throw std::bad_cast.
template <class T>
const T& As(const BaseRequest& request) {
  return dynamic_cast<const T&>(request);
}

// The designators must follow the order in which ServerPlayerView declares its members, or this
// does not compile. A member not named here keeps its default.
ServerPlayerView ToModel(const proto::DataPlayerInfor& data) {
  return {.sid = data.sid(),
          .user_id = data.user_id(),
          .user_name = data.user_name(),
          .perfect = data.perfect(),
          .good = data.good(),
          .bad = data.bad(),
          .score = data.score(),
          .game_status = data.game_status(),
          .need_sync = data.need_sync(),
          .last_update = data.last_update(),
          .room_id = data.room_id(),
          .win = data.win(),
          .lose = data.lose(),
          .crown = data.crown(),
          .level = data.level(),
          .elo = data.elo(),
          .country = data.country()};
}

// Must stand before the template: the argument's type lives in the schema's namespace, so lookup
// at instantiation would miss a ToModel declared later in this one. The definition cannot simply
// move up, because it calls ToModels itself.
RoomServerData ToModel(const proto::DataRoomInfor& data);

template <class Record>
auto ToModels(const google::protobuf::RepeatedPtrField<Record>& records) {
  // `records[0]` is only named for its type and never evaluated, so an empty list gives an empty
  // vector.
  std::vector<decltype(ToModel(records[0]))> models;
  for (const Record& record : records) models.push_back(ToModel(record));
  return models;
}

RoomServerData ToModel(const proto::DataRoomInfor& data) {
  return {.room_id = data.room_id(),
          .unique_id = data.unique_id(),
          .room_name = data.room_name(),
          .max_player = data.max(),
          .menber_count = data.count(),
          .status = data.status(),
          .owner_room_id = data.owner_room_id(),
          .last_update = data.last_update(),
          .time_auto_start = data.time_auto_start(),
          .song_id = data.song_id(),
          .auto_mode = data.auto_mode(),
          .list_player_view = ToModels(data.list_player_view())};
}

/// The result, the text and the time of an answer come from the envelope, never from its body.
template <class Response>
std::unique_ptr<Response> NewAnswer(const proto::GeneralResponse& envelope) {
  auto answer = std::make_unique<Response>();
  answer->result_code = envelope.result_code();
  if constexpr (requires { answer->extra; }) answer->extra = envelope.extra();
  if constexpr (requires { answer->server_time; }) answer->server_time = envelope.time_server();
  // This tests the exact type as well as the name: a class whose `time_server` is not an int64_t
  // is passed over rather than converted.
  if constexpr (requires {
                  { answer->time_server } -> std::same_as<int64_t&>;
                })
    answer->time_server = envelope.time_server();
  return answer;
}

// Adds the body to what the envelope gave. Login and the room list have shapes of their own; any
// other class passed here must have a `room`. Protobuf reads an absent body as default values, so
// an answer without one still gets its result code, along with blank fields.
template <class Response>
std::unique_ptr<Response> NewAnswer(const proto::GeneralResponse& envelope, const auto& body) {
  auto answer = NewAnswer<Response>(envelope);
  if constexpr (std::same_as<Response, ResponseLogin>) {
    answer->sid = body.sid();
    answer->user_id = body.user_id();
    answer->user_name = body.user_name();
  } else if constexpr (std::same_as<Response, ResponseAllAvailableRoom>) {
    answer->list_room = ToModels(body.list_room());
  } else {
    answer->room = ToModel(body.room());
  }
  return answer;
}

/// An event takes from its body just the fields that its class has.
template <class Event>
std::shared_ptr<M_S_Base> NewEvent(bool present, const auto& body) {
  // Unlike an answer, an event without its body gives null, so no event made of defaults is built.
  if (!present) return nullptr;
  const auto event = std::make_shared<Event>();
  event->room_id = body.room_id();
  if constexpr (requires { event->extra; }) event->extra = body.extra();
  if constexpr (requires { event->room; }) event->room = ToModel(body.room());
  if constexpr (requires { event->result_code; }) event->result_code = body.result_code();
  if constexpr (requires { event->time_server; }) event->time_server = body.time_server();
  if constexpr (std::same_as<Event, M_S_SyncUserBehavior>) {
    // The same stamp as `time_server`; none of the tests above looks for this name.
    event->server_time = body.time_server();
    event->new_sync_data = ToModels(body.new_sync_data());
  } else if constexpr (std::same_as<Event, M_S_Chat_Room>) {
    event->user_chat_sid = body.user_chat_sid();
    event->user_id = body.user_id();
    event->user_name = body.user_name();
    event->content = body.content();
  }
  return event;
}

// Clears set fields named exactly `token`, going down into nested and repeated messages.
// ListFields gives only fields that are set, so the mutable calls do not create bodies that were
// absent.
void BlankTokens(Message& message) {
  const google::protobuf::Reflection& reflection = *message.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  reflection.ListFields(message, &fields);
  for (const FieldDescriptor* field : fields) {
    if (field->name() == "token") reflection.ClearField(&message, field);
    if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (!field->is_repeated()) {
      BlankTokens(*reflection.MutableMessage(&message, field));
      continue;
    }
    for (int i = 0; i < reflection.FieldSize(message, field); ++i) {
      BlankTokens(*reflection.MutableRepeatedMessage(&message, field, i));
    }
  }
}

}  // namespace

// Types without a case, such as Ping and LeaveRoom, travel as the bare number. For the others, a
// `mutable_` call creates the body and marks it present, even if the values put in it are
// defaults.
proto::GeneralRequest BuildEnvelope(const BaseRequest& request) {
  proto::GeneralRequest envelope;
  envelope.set_type(request.type);
  switch (RequestType(request.type)) {
    using enum RequestType;
    case Login:
      Fill(*envelope.mutable_rq_login(), As<RequestLogin>(request));
      break;
    case SyncReadyToPlay:
      envelope.mutable_rq_pla_rd_sync_to_play()->set_total_node(As<RequestSyncReady>(request).total_node);
      break;
    case SyncUserBehavior:
      Fill(*envelope.mutable_rq_broadcast_behavior()->mutable_sync_data(), As<RequestSyncBehavior>(request).sync_data);
      break;
    case Auto_Mode:
      envelope.mutable_rq_auto_mode()->set_room_id(As<RequestAutoPlayMode>(request).room_id);
      // The second `mutable_` call returns the body that the first one made, so both values end up
      // together.
      envelope.mutable_rq_auto_mode()->set_auto_(As<RequestAutoPlayMode>(request).auto_);
      break;
    case V3CreateRoom:
      envelope.mutable_rq_create_room()->set_room_name(As<RequestCreateCustom>(request).room_name);
      break;
    case V3JoinCustom:
      envelope.mutable_rq_player_join_custom()->set_unique_id(As<RequestJoinRoomCustom>(request).unique_id);
      break;
    case V3KickOut:
      envelope.mutable_rq_kick_out()->set_player_kick_sid(As<RequestKickoutAPlayer>(request).player_kick_sid);
      break;
    case V3GetAllAvailableRoom:
      envelope.mutable_rq_available_room();  // Present, though empty.
      break;
    case V3RoomInfo:
      envelope.mutable_rq_room_info()->set_room_id(As<RequestRoomInfo>(request).room_id);
      break;
    case ChatInRoom:
      envelope.mutable_rq_chat_in_room()->set_content(As<RequestChatRoom>(request).content);
      break;
    default:
      break;
  }
  return envelope;
}

// The class follows from the type of the request, which the caller has to remember, and not from
// the envelope. Types without a case, such as PlayerDie and Viewer_Another, give null. A new
// request type needs a case here before its callback can run.
std::unique_ptr<BaseResponse> ReadAnswer(RequestType type, const proto::GeneralResponse& envelope) {
  switch (type) {
    using enum RequestType;
    case Ping:
      return NewAnswer<ResponsePing>(envelope);
    case Login:
      return NewAnswer<ResponseLogin>(envelope, envelope.rs_login());
    // Both kinds of join are answered with the same body and class.
    case JoinRoom:
    case Tournament_Join:
      return NewAnswer<ResponseJoinRoom>(envelope, envelope.rs_player_join_room());
    case LeaveRoom:
      return NewAnswer<ResponseLeaveRoom>(envelope);
    case SyncReadyToPlay:
      return NewAnswer<ResponseSyncReady>(envelope);
    case MoveToGameplay:
      return NewAnswer<ResponseMoveToGamePlay>(envelope);
    case SyncUserBehavior:
      return NewAnswer<ResponseSyncBehavior>(envelope);
    case Auto_Mode:
      // The schema gives this answer no body; the caller still gets the envelope's code and text.
      return NewAnswer<ResponseAutoPlayMode>(envelope);
    case V3CreateRoom:
      return NewAnswer<ResponseCreateCustom>(envelope, envelope.rs_create_room());
    case V3JoinCustom:
      return NewAnswer<ResponseJoinRoomCustom>(envelope, envelope.rs_join_custom());
    case V3KickOut:
      return NewAnswer<ResponseKickoutAPlayer>(envelope);
    case V3GetAllAvailableRoom:
      return NewAnswer<ResponseAllAvailableRoom>(envelope, envelope.rs_available_room());
    case V3RoomInfo:
      return NewAnswer<ResponseRoomInfo>(envelope, envelope.rs_room_info());
    case ChatInRoom:
      return NewAnswer<ResponseChatRoom>(envelope);
    default:
      return nullptr;
  }
}

// Null means either a number without a case, such as Connected or Evt_HasError, or an envelope
// that lacks the body its number calls for, so the caller must test for it. Each body is passed
// along even when absent; protobuf then supplies a default instance, which NewEvent ignores.
std::shared_ptr<M_S_Base> ReadPush(MessagesFromServer id, const proto::GeneralEmitFromServer& envelope) {
  switch (id) {
    using enum MessagesFromServer;
    case Evt_Room_Join_Status:
      return NewEvent<M_S_Join_Room_Status>(envelope.has_an_room_join_status(), envelope.an_room_join_status());
    case Evt_Room_MoveTo_Gameplay:
      return NewEvent<M_S_Move_To_Game_Play>(envelope.has_an_room_move_to_gplay(), envelope.an_room_move_to_gplay());
    case Evt_Room_Sync_Status:
      return NewEvent<M_S_Sync_Room_Status>(envelope.has_an_room_sync_status(), envelope.an_room_sync_status());
    case Evt_Room_Error_To_Play:
      return NewEvent<M_S_Room_Error_To_Play>(envelope.has_an_room_error_to_play(), envelope.an_room_error_to_play());
    case Evt_Room_Ready_To_Play:
      return NewEvent<M_S_Ready_Play_Room>(envelope.has_an_room_ready_to_play(), envelope.an_room_ready_to_play());
    case Evt_Room_Finish:
      return NewEvent<M_S_Finish>(envelope.has_an_room_finish(), envelope.an_room_finish());
    case Evt_SyncBehaviorToRoom:
      return NewEvent<M_S_SyncUserBehavior>(envelope.has_an_sync_behavior_room(), envelope.an_sync_behavior_room());
    case Evt_Room_Chat:
      return NewEvent<M_S_Chat_Room>(envelope.has_an_sync_room_chat(), envelope.an_sync_room_chat());
    case Evt_Kick_out:
      return NewEvent<M_S_KickOff_Room>(envelope.has_an_kickout(), envelope.an_kickout());
    case Evt_Tour_Join_Status:
      return NewEvent<M_S_Join_Tournament_Status>(envelope.has_an_picked_tournament(), envelope.an_picked_tournament());
    case Evt_Set_Auto_Mode:
      return NewEvent<M_S_Set_Auto_Mode>(envelope.has_an_set_auto_mode(), envelope.an_set_auto_mode());
    default:
      return nullptr;
  }
}

// Fields that the schema does not know are dropped after parsing; protobuf would otherwise keep
// them and write them out again. On false, the envelope may be partly filled and must not be used.
bool ParseEnvelope(ByteView bytes, Message& envelope) {
  if (!envelope.ParseFromArray(bytes.data(), int(bytes.size()))) return false;
  envelope.DiscardUnknownFields();
  return true;
}

std::string DescribeEnvelope(const Message& envelope) {
  // `New` makes an empty message of the envelope's actual class, so one function serves requests,
  // answers and events.
  const std::unique_ptr<Message> copy(envelope.New());
  copy->CopyFrom(envelope);
  // The tokens are cleared on the copy, so the caller's envelope keeps them.
  BlankTokens(*copy);
  std::string json;
  const auto status = google::protobuf::util::MessageToJsonString(*copy, &json);
  // If the conversion fails, the status text takes the place of the JSON, so the caller need not
  // handle an error.
  return status.ok() ? json : status.ToString();
}

}  // namespace tessaly::rooms
