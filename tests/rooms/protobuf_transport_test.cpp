/*
 * Drives the room client over its protobuf transport against the server process that the fixture
 * owns. Requests are compared as the hex bytes that the server received. Answers and pushes are
 * written as protobuf text, turned into hex, sent back by the server and compared as the JSON of
 * what callers or the message bus get. The later tests cover unreadable input, lost and replaced
 * connections, timeouts and TLS. Frames have to be stepped for the client to deliver anything, so
 * a test waits through the fixture's helpers.
 */
#include <fmt/format.h>
#include <google/protobuf/text_format.h>

#include "platform/base/bytes.h"
#include "platform/data/json.h"
#include "rooms/room_fixture.h"
#include "rooms/transport/protobuf_server_manager.h"
#include "rooms/vel_qu_transfer.pb.h"
#include "support/test_server.h"

namespace tessaly::rooms {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Parses protobuf text into the envelope and writes its serialized bytes as two lower-case hex
// digits each, so "result_code: 1" becomes "0801". Text that does not fit the schema fails the
// test and shows the text, but hex is still returned.
template <class Envelope>
std::string Hex(const std::string& text) {
  Envelope envelope;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &envelope)) << text;
  std::string hex;
  for (const unsigned char byte : envelope.SerializeAsString()) hex += fmt::format("{:02x}", byte);
  return hex;
}
const auto AnswerHex = Hex<proto::GeneralResponse>;
const auto PushHex = Hex<proto::GeneralEmitFromServer>;

/// A room with every field that the client keeps, as the server writes it and as callers then see it.
const std::string kRoom = R"(room { room_id: "r1" unique_id: 1 room_name: "Hall" max: 4 count: 2 status: 5
  owner_room_id: "o" last_update: 5000000000 time_auto_start: 6 song_id: 7 auto_mode: true
  list_player_view { sid: "s" user_id: "u" user_name: "Ada" perfect: 1 good: 2 bad: 3 score: 4 game_status: 2
    need_sync: true last_update: 5 room_id: "r1" win: 6 lose: 7 crown: 8 level: 9 elo: 10 country: "VN" token: "SECRET" } })";
// Starts at the key "room" without an outer brace, so that it can follow other fields. max and
// count appear under other names, need_sync is written although the server left it out, and the
// player's token is missing. The last_update of 5000000000 does not fit in 32 bits, so a narrowed
// field would show here.
const std::string kRoomJson =
    R"("room":{"room_id":"r1","unique_id":1,"room_name":"Hall","max_player":4,"menber_count":2,"status":5,)"
    R"("owner_room_id":"o","last_update":5000000000,"time_auto_start":6,"song_id":7,"need_sync":false,"auto_mode":true,)"
    R"("list_player_view":[{"sid":"s","user_id":"u","user_name":"Ada","perfect":1,"good":2,"bad":3,"score":4,)"
    R"("game_status":2,"need_sync":true,"last_update":5,"room_id":"r1","win":6,"lose":7,"crown":8,"level":9,"elo":10,)"
    R"("country":"VN"}]})";

class ProtobufRooms : public test::RoomTest {
 protected:
  ProtobufRooms() : RoomTest(test::Transport::Protobuf) {}

  // Waits for the first message, then runs ten more frames so that a second report of the same
  // loss would show up too. Emptying posted lets a test call this once for each loss. A failed
  // ASSERT_TRUE leaves only this helper, not the test that called it. The last two calls take the
  // log lines that go with a loss without checking how many there were.
  void ExpectOneLoss(const char* line) {
    ASSERT_TRUE(WaitFor([&] { return !posted.empty(); }));
    host.Step(10);
    EXPECT_THAT(std::exchange(posted, {}), ElementsAre("2000 null"));
    EXPECT_FALSE(facade->IsConnected());
    EXPECT_EQ(log.TakeErrors(line), 1);
    log.TakeErrors("Call disconnect to server");
    log.TakeErrors("Set socket is null");
  }
};

TEST(RoomSchema, HasItsMessagesAndSkipsWhatItDoesNotKnow) {
  // The totals catch a message or field that is dropped from or added to the schema, even where no
  // other test uses it.
  const google::protobuf::FileDescriptor& file = *proto::GeneralRequest::descriptor()->file();
  int fields = 0;
  for (int i = 0; i < file.message_type_count(); ++i) fields += file.message_type(i)->field_count();
  EXPECT_EQ(file.message_type_count(), 48);
  EXPECT_EQ(fields, 205);
  // A negative result code takes ten bytes, because a varint carries it sign-extended to 64 bits.
  // The two empty messages still appear, as a tag and a length of zero: 7200 is field 14, and
  // aa0600 is field 101, whose tag needs two bytes.
  EXPECT_EQ(AnswerHex("result_code: -101 rs_kick_out {} rs_player_join_tournament {}"),
            "089bffffffffffffffff017200aa0600");
  EXPECT_EQ(PushHex(R"(an_kickout { result_code: 1 room_id: "r1" })"), "4a06080152027231");

  proto::GeneralResponse response;
  // 0x78 0x07 is field 15 with the value 7. Parsing accepts it but does not keep it, so writing
  // the message again gives only result_code.
  ASSERT_TRUE(ParseEnvelope(Bytes{0x08, 0x01, 0x78, 0x07}, response));
  EXPECT_EQ(response.SerializeAsString(), "\x08\x01");
}

TEST_F(ProtobufRooms, EveryRequestReachesTheServerAndGetsItsAnswer) {
  Connect(server.url);
  // Each request is answered with the same three common fields and its own body. The caller asks
  // for BaseResponse every time, so the concrete class name in the result shows that the client
  // picks the class itself. received is filled by Exchange and has to be compared after it.
  const auto check = [&](const BaseRequest& request, const char* bytes, const std::string& body, const char* type,
                         const std::string& fields) {
    EXPECT_EQ(
        Exchange(request, ClassOf<BaseResponse>(), AnswerHex(R"(result_code: 1 extra: "x" time_server: 9 )" + body)),
        fmt::format(R"({} {{"result_code":1,{}}})", type, fields));
    EXPECT_EQ(received, bytes);
  };
  // These are the common fields as JSON. The room variant also has the server's time, which many
  // of the answers below leave out.
  const std::string text = R"("extra":"x")", room = text + R"(,"time_server":9,)" + kRoomJson;
  check(RequestPing(), "0802", "", "ResponsePing", R"("server_time":9)");
  // The third and fourth arguments swap places on the wire: 3 goes out as field 3 (1803) and 4 as
  // field 4 (2004).
  check(RequestLogin("u", "A", 4, 3, 5, 6, 8, "VN"),
        "080a12140a017512014118032004280530064008"
        "4a02564e",
        R"(rs_login { sid: "s" user_id: "u" user_name: "A" })", "ResponseLogin",
        text + R"(,"is_init":false,"sid":"s","user_id":"u","user_name":"A")");
  check(RequestJoinRoom(), "080b", "rs_player_join_room {" + kRoom + "}", "ResponseJoinRoom", room);
  check(RequestLeaveRoom(), "080c", "", "ResponseLeaveRoom", text);
  check(RequestSyncReady(7), "080d2a020807", "", "ResponseSyncReady", text);
  check(RequestMoveToGamePlay(), "080e", "", "ResponseMoveToGamePlay", text);
  // The score 900 is written as 8407, low seven bits first: 4 + 7 * 128.
  check(RequestSyncBehavior({1, 30, 4, 2, 900}), "080f3a0d0a0b1801201e28043002388407", "", "ResponseSyncBehavior",
        text);
  // A tournament join is answered in the slot of the plain room join and gives the same response
  // class.
  check(RequestJoinTournament(), "0811", "rs_player_join_room {" + kRoom + "}", "ResponseJoinRoom", room);
  check(RequestAutoPlayMode(true, "r"), "08127a050a01721001", "", "ResponseAutoPlayMode", text);
  check(RequestCreateCustom("n"), "081f62030a016e", "rs_create_room {" + kRoom + "}", "ResponseCreateCustom", room);
  check(RequestJoinRoomCustom(1234), "08206a0308d209", "rs_join_custom {" + kRoom + "}", "ResponseJoinRoomCustom",
        room);
  check(RequestKickoutAPlayer("s"), "0821aa06030a0173", "", "ResponseKickoutAPlayer", text + R"(,"time_server":9)");
  // The prefix "list_" turns the room text into a list_room entry, and the cut at the first brace
  // removes the "room" key from the JSON. The answer's time of 9 does not arrive here: time_server
  // stays 0.
  check(RequestAllAvailableRoom(), "0822b20600", "rs_available_room { list_" + kRoom + "}", "ResponseAllAvailableRoom",
        text + R"(,"time_server":0,"list_room":[)" + kRoomJson.substr(kRoomJson.find('{')) + "]");
  check(RequestRoomInfo("r"), "0824ba06030a0172", "rs_room_info {" + kRoom + "}", "ResponseRoomInfo", room);
  check(RequestChatRoom("hi"), "08e90742040a026869", "", "ResponseChatRoom", text);

  // A refused join carries no room, yet the caller gets a room with empty fields rather than null.
  EXPECT_THAT(
      Exchange(RequestJoinRoomCustom(1), ClassOf<BaseResponse>(), AnswerHex(R"(result_code: -110 extra: "full")")),
      HasSubstr(R"({"result_code":-110,"extra":"full","time_server":0,"room":{"room_id":"",)"));
}

/// The base's code, and after it the answer's own one where it has one.
std::vector<int> Codes(const BaseResponse& response) {
  std::vector<int> codes{response.result_code};
  // These three classes declare a result_code that hides the base's member of the same name.
  // Through a BaseResponse reference only the base's one is visible, so a cast is needed to read
  // the other.
  if (const auto* own = dynamic_cast<const ResponseCreateCustom*>(&response)) codes.push_back(own->result_code);
  if (const auto* own = dynamic_cast<const ResponseKickoutAPlayer*>(&response)) codes.push_back(own->result_code);
  if (const auto* own = dynamic_cast<const ResponseAllAvailableRoom*>(&response)) codes.push_back(own->result_code);
  return codes;
}

TEST_F(ProtobufRooms, ThreeAnswersKeepTheResultInTheirOwnCodeAndLeaveTheBaseOnesAtZero) {
  Connect(server.url);
  // Taking the request with Next before the answer is sent makes sure that the server has
  // something to answer. The callback copies the codes out while the response is at hand.
  const auto codes = [&](const BaseRequest& request, const std::string& body) {
    std::vector<int> seen;
    NxNetworkManager::SendRequestToServer(request, ClassOf<BaseResponse>(),
                                          {this, [&seen](const BaseResponse& response) { seen = Codes(response); }});
    server.Next();
    server.Do("answer 0 " + AnswerHex("result_code: -110 " + body));
    EXPECT_TRUE(WaitFor([&] { return !seen.empty(); }));
    return seen;
  };
  // Callers of these three have to look at the derived code, since the base says 0 even for -110.
  // The custom join at the end is the contrast, with one code in the base.
  EXPECT_THAT(codes(RequestCreateCustom("n"), "rs_create_room {}"), ElementsAre(0, -110));
  EXPECT_THAT(codes(RequestKickoutAPlayer("s"), ""), ElementsAre(0, -110));
  EXPECT_THAT(codes(RequestAllAvailableRoom(), "rs_available_room {}"), ElementsAre(0, -110));
  EXPECT_THAT(codes(RequestJoinRoomCustom(1), "rs_join_custom {}"), ElementsAre(-110));
}

TEST_F(ProtobufRooms, EveryPushReachesTheBus) {
  Connect(server.url);
  // The room_id added to each body is the one the fixture gives the client. Some events are
  // dropped when they name a different room.
  const auto check = [&](int id, const char* slot, const std::string& body, const std::string& fields) {
    EXPECT_EQ(Push(id, PushHex(fmt::format(R"({} {{ room_id: "r1" {} }})", slot, body))),
              fmt::format(R"({} {{"room_id":"r1",{}}})", id, fields));
  };
  const std::string state = R"(extra: "x" )" + kRoom, stateJson = R"("extra":"x",)" + kRoomJson;
  const std::string timed = "time_server: 9 result_code: 1 ", timedJson = R"("time_server":9,"result_code":1,)";
  check(201, "an_room_join_status", state, stateJson);
  check(202, "an_room_move_to_gplay", state, stateJson);
  check(203, "an_room_sync_status", timed + state, timedJson + stateJson);
  check(204, "an_room_error_to_play", R"(result_code: -109 extra: "x")", R"("result_code":-109,"extra":"x")");
  check(205, "an_room_ready_to_play", timed + state, timedJson + stateJson);
  check(206, "an_room_finish", state, stateJson);
  // The wire has a single new_sync_data message, while the bus gets a list with one element. A
  // view with only its score set supplies the defaults of the other fields.
  check(207, "an_sync_behavior_room", timed + "new_sync_data { score: 4 }",
        R"("server_time":9,"result_code":1,"new_sync_data":[)" + ToJson(ServerPlayerView{.score = 4}) + "]");
  check(208, "an_sync_room_chat", R"(result_code: 1 user_chat_sid: "s" user_id: "u" user_name: "A" content: "hi")",
        R"("result_code":1,"user_chat_sid":"s","user_id":"u","user_name":"A","content":"hi")");
  check(209, "an_kickout", R"(result_code: -104 extra: "x")", R"("result_code":-104,"extra":"x")");
  check(210, "an_picked_tournament", state, stateJson);
  check(211, "an_set_auto_mode", state, stateJson);
}

TEST_F(ProtobufRooms, DropsWhatIsGarbledOrForAnotherRoomAndStaysConnected) {
  Connect(server.url);
  // An answer that cannot be read must not reach the callback, which would fail the test.
  NxNetworkManager::SendRequestToServer(RequestPing(), ClassOf<ResponsePing>(), [](const BaseResponse&) { FAIL(); });
  server.Next();
  // The byte ff is a tag that is cut off. "push 202" has no payload at all, and 4a00 is a readable
  // envelope that holds an empty kickout instead of what event 204 needs.
  for (const char* command :
       {"answer 0 ff", "push 201 ff", "push 202", "push 203 ff", "push 204 4a00", "push 210 ff", "push 1000"}) {
    server.Do(command);
  }
  // These three parse well but name room r2, while the client is in r1.
  server.Do("push 206 " + PushHex(R"(an_room_finish { room_id: "r2" })"));
  server.Do("push 207 " + PushHex(R"(an_sync_behavior_room { room_id: "r2" })"));
  server.Do("push 208 " + PushHex(R"(an_sync_room_chat { room_id: "r2" })"));

  // No frame has run since the first command, so a message from any of them would be posted before
  // this one. Getting 209 as the next message shows that none was, and that the connection still
  // works.
  EXPECT_THAT(Push(209, "4a00"), testing::StartsWith("209 "));
  // The text stops after "20", so that one count covers events 201 to 209.
  EXPECT_EQ(log.TakeErrors("The room server's event 20"), 3);
  EXPECT_EQ(log.TakeErrors("OnJoin_Tournament_Room_Status FAIL parses"), 1);
  EXPECT_EQ(log.TakeErrors("The answer to room request 2 cannot be read"), 1);
  EXPECT_EQ(log.TakeErrors("Co error server gui ve ne:0"), 1);
  EXPECT_EQ(log.TakeErrors("M_S_Chat_Room Ignore because not in newest user room:r2,r1"), 1);
}

TEST_F(ProtobufRooms, ARepeatedConnectPacketLeavesTheConnectionAsItIs) {
  Connect(server.url);
  // In the packet text, 4 marks a message and 0 a connect to the namespace. It is sent as hex,
  // since the server's command takes its bytes in that form. Handling it as a new connect would
  // raise connections to 2.
  server.Do(fmt::format("raw text {:02x}", fmt::join(AsBytes(R"(40/gameserver,{"sid":"x"})"), "")));
  EXPECT_THAT(Push(209, "4a00"), testing::StartsWith("209 "));
  host.Step(3);
  EXPECT_TRUE(facade->IsConnected());
  EXPECT_EQ(connections, 1);
}

TEST_F(ProtobufRooms, DetailLinesLeaveOutTokens) {
  ProtobufServerManager::ENABLE_DEBUG_DETAIL_PROTOBUF = true;
  Connect(server.url);
  Exchange(RequestJoinRoom(), ClassOf<BaseResponse>(), AnswerHex("rs_player_join_room {" + kRoom + "}"));
  Push(201, PushHex("an_room_join_status {" + kRoom + "}"));
  EXPECT_FALSE(log.Saw("SECRET"));
  // The answer and the push each hold the player once, so the name shows that both were logged in
  // detail and that only the token was left out.
  EXPECT_EQ(log.TakeErrors(R"("userName":"Ada")"), 2);
  EXPECT_EQ(log.TakeErrors(R"(Send REQUEST JoinRoom: {"type":11})"), 1);
  EXPECT_EQ(log.TakeErrors("***RECEIVE message OnJoin_Room_Status"), 1);
}

TEST_F(ProtobufRooms, OutlivesTheHeartbeatAndASceneLoadAndReportsEachLoss) {
  Connect(server.url);
  Scene::LoadNow("TempScene");
  // No frame runs while Next blocks, so the connection has to last through the heartbeat without
  // help from the game loop. The 60 seconds after it are game time, stepped by the host.
  server.Do("outlastHeartbeat");
  EXPECT_EQ(server.Next(), "still here");
  host.Advance(60);
  EXPECT_TRUE(facade->IsConnected());
  EXPECT_LE(ProtobufServerManager::Instance()->TimeOutCount(), 3);

  for (const char* ending : {"kick", "crash"}) {
    // Both values are set again in each round, so that the checks below see them cleared by this
    // loss and not by the one before. Only the kick is followed by a new connection, because the
    // crash ends the loop.
    facade->isLogin = true;
    facade->sid = "s";
    server.Do(ending);
    ExpectOneLoss("Event DISCONNECT");
    EXPECT_FALSE(facade->isLogin);
    EXPECT_EQ(facade->sid, "");
    if (ending == std::string("kick")) Connect(server.url);
  }
}

TEST_F(ProtobufRooms, AFailedOpeningIsReportedAndNeverCallsBack) {
  Open(test::TestServer::DeadAddress() + "/");
  ExpectOneLoss("connect_error");

  // Waiting for the server's reply to the command keeps the opening from arriving before the
  // server has begun to refuse.
  server.Do("refuse");
  server.Next();
  Open(server.url);
  ExpectOneLoss("SocketIOEventTypes.Error");

  test::RoomServer silent(test::Transport::Protobuf);
  silent.Do("stall");
  silent.Next();
  Open(silent.url);
  // There is no timeout after 29 seconds of game time, and there is one after 31. Unlike the two
  // failures above, it is only logged: nothing is posted on the bus.
  host.Advance(29);
  EXPECT_EQ(log.TakeErrors("connect_timeout"), 0);
  host.Advance(2);
  EXPECT_EQ(log.TakeErrors("socketManager.Socket.On connect_timeout"), 1);
  host.Step(10);
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(facade->IsConnected());
  EXPECT_EQ(connections, 0);
}

TEST_F(ProtobufRooms, ASecondConnectReplacesTheFirstAndAnEarlyRequestWaits) {
  Connect(server.url);
  test::RoomServer second(test::Transport::Protobuf);
  Open(second.url);
  // The request is sent before any frame has run for the second connection. It has to be held
  // until that one opens and then go to the second server, not the first.
  NxNetworkManager::SendRequestToServer(RequestPing(), ClassOf<ResponsePing>());
  EXPECT_EQ(server.Next(), "left");
  ASSERT_TRUE(WaitFor([&] { return connections == 2; }));
  EXPECT_EQ(second.Next(), "0802");
  // The first server letting go of its player now must not end the second connection.
  server.Do("kick");
  host.Step(10);
  EXPECT_TRUE(facade->IsConnected());
  EXPECT_TRUE(posted.empty());
}

TEST_F(ProtobufRooms, SpeaksTlsOnlyWithATrustedServer) {
  const std::string key = folder.Path() / "key.pem", certificate = folder.Path() / "certificate.pem";
  const std::string make = fmt::format(
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=rooms "
      "-addext subjectAltName=IP:127.0.0.1 -keyout {} -out {} 2>/dev/null",
      key, certificate);
  ASSERT_EQ(std::system(make.c_str()), 0);
  test::RoomServer secure(test::Transport::Protobuf, {key, certificate});
  Open(secure.url);
  ExpectOneLoss("connect_error");

  // OpenSSL reads its default certificate file from this variable. With the certificate listed
  // there, the same server that was refused above is accepted.
  setenv("SSL_CERT_FILE", certificate.c_str(), 1);
  Connect(secure.url);
  NxNetworkManager::SendRequestToServer(RequestPing(), ClassOf<ResponsePing>());
  EXPECT_EQ(secure.Next(), "0802");
}

}  // namespace
}  // namespace tessaly::rooms
