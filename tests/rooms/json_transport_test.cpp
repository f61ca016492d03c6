/*
 * Runs the JSON transport against a scripted room server: requests and their answers, pushed
 * events, lost connections, heartbeats, reconnecting from inside callbacks, and throttling. Tests
 * steer the server with text commands through Do() and read what it received with Next(). Bus
 * messages collect in posted, where an entry beginning with 2000 is a loss. The socket works on
 * its own thread while callbacks run in the game's steps, so many tests are about what is still
 * under way between the two.
 */
#include <thread>

#include "platform/web/web.h"
#include "rooms/room_fixture.h"
#include "rooms/transport/nx_client.h"
#include "support/test_server.h"

namespace tessaly::rooms {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class JsonRooms : public test::RoomTest {
 protected:
  /// Pings would get between the lines that a test reads, so they start only when it asks.
  JsonRooms() : RoomTest(test::Transport::Json) { PingEvery(1e6f); }

  // The jobs are started again after the change so that the new interval takes effect, and two
  // steps let them begin.
  void PingEvery(float seconds) {
    facade->Client()->pingTimeOut = seconds;
    facade->Client()->StartJobs();
    host.Step(2);
  }

  // Waits until a loss was posted and the socket client is gone, then runs ten more steps so that
  // a surplus second loss would be caught too. The list is handed over and left empty for the next
  // case.
  std::vector<std::string> Losses() {
    EXPECT_TRUE(WaitFor([&] { return !posted.empty() && !facade->Client()->Client(); }));
    host.Step(10);
    return std::exchange(posted, {});
  }
};

TEST_F(JsonRooms, EveryRequestReachesTheServerAndGetsItsAnswer) {
  Connect(server.url);
  EXPECT_TRUE(facade->IsConnected());
  // Sends one request and checks both directions: the JSON that the server received, and the
  // answer read back as the given type. The answer carries an unknown field, which must do no
  // harm. Fields are compared up to the first closing brace, because a nested room is written back
  // with further fields after the given ones.
  const auto check = [&](const BaseRequest& request, const char* json, const Class& type, const std::string& fields) {
    EXPECT_THAT(
        Exchange(request, type, R"({"result_code":-110,"unknown":1,)" + fields + "}"),
        AllOf(StartsWith(type.Name() + R"( {"result_code":-110,)"), HasSubstr(fields.substr(0, fields.find('}')))));
    EXPECT_EQ(received, json);
  };
  const std::string text = R"("extra":"x")";
  const std::string hall = R"({"room_id":"r","unique_id":1,"room_name":"n","max_player":4,"menber_count":2})";
  // 5000000000 does not fit into 32 bits, so the time must be kept in a wider number.
  const std::string room = R"("time_server":5000000000,"room":)" + hall;
  check(RequestPing(), R"({"type":2})", ClassOf<ResponsePing>(), R"("server_time":9)");
  // A missing session id is written as null, not left out.
  check(RequestLogin("u", "A", 4, 3, 5, 6, 8, "VN"),
        R"({"type":10,"user_id":"u","user_name":"A","crow":4,"level":3,"win":5,"lose":6,"elo":8,"country":"VN",)"
        R"("session_id":null,"version":"6.20.010"})",
        ClassOf<ResponseLogin>(), R"("is_init":true,"sid":"s")");
  check(RequestJoinRoom(), R"({"type":11})", ClassOf<ResponseJoinRoom>(), room);
  check(RequestLeaveRoom(), R"({"type":12})", ClassOf<ResponseLeaveRoom>(), text);
  check(RequestSyncReady(7), R"({"type":13,"total_node":7})", ClassOf<ResponseSyncReady>(), text);
  check(RequestMoveToGamePlay(), R"({"type":14})", ClassOf<ResponseMoveToGamePlay>(), text);
  // The values are status, perfect, good, bad and score, in that order.
  check(RequestSyncBehavior({1, 30, 4, 2, 900}),
        R"({"type":15,"sync_data":{"game_status":1,"perfect":30,"good":4,"bad":2,"score":900}})",
        ClassOf<ResponseSyncBehavior>(), text);
  // A tournament is answered with the same type as an ordinary room.
  check(RequestJoinTournament(), R"({"type":17})", ClassOf<ResponseJoinRoom>(), room);
  check(RequestAutoPlayMode(true, "r"), R"({"type":18,"auto":true,"room_id":"r"})", ClassOf<ResponseAutoPlayMode>(),
        text);
  check(RequestCreateCustom("n"), R"({"type":31,"room_name":"n"})", ClassOf<ResponseCreateCustom>(), room);
  check(RequestJoinRoomCustom(12), R"({"type":32,"unique_id":12})", ClassOf<ResponseJoinRoomCustom>(), room);
  check(RequestKickoutAPlayer("s"), R"({"type":33,"player_kick_sid":"s"})", ClassOf<ResponseKickoutAPlayer>(), text);
  check(RequestAllAvailableRoom(), R"({"type":34})", ClassOf<ResponseAllAvailableRoom>(),
        R"("list_room":[)" + hall + "]");
  check(RequestRoomInfo("r"), R"({"type":36,"room_id":"r"})", ClassOf<ResponseRoomInfo>(), room);
  // Letters outside ASCII are sent as they are, while quotes are escaped.
  check(RequestChatRoom("chào: \"x\""), R"({"type":1001,"content":"chào: \"x\""})", ClassOf<ResponseChatRoom>(), text);
}

TEST_F(JsonRooms, AnswersOfOneStepComeInSendingOrderAndUnreadableOnesAreLogged) {
  Connect(server.url);
  std::vector<int> codes;
  for (int i = 0; i < 4; ++i) {
    NxNetworkManager::SendRequestToServer(
        RequestPing(), ClassOf<ResponsePing>(),
        {this, [&codes](const BaseResponse& response) { codes.push_back(response.result_code); }});
    // Reading each request here makes sure that all four have arrived before the first is
    // answered.
    server.Next();
  }
  // Answered from last to first: an empty answer, an unreadable one, then 2 and 1. The callbacks
  // must still see 1 before 2, and the other two end up as one logged error each.
  for (const char* command : {"answer 3", R"(answer 2 {"result_code":[]})", R"(answer 1 {"result_code":2})",
                              R"(answer 0 {"result_code":1})"}) {
    server.Do(command);
  }
  // No frame runs meanwhile, so the heartbeats are answered off the main thread too.
  server.Do("outlastHeartbeat");
  // This reply comes after the four answers, so they are all in before the next step hands them
  // out together.
  EXPECT_EQ(server.Next(), "still here");
  host.Step(2);
  EXPECT_THAT(codes, ElementsAre(1, 2));
  EXPECT_EQ(log.TakeErrors("Response NULL"), 1);
  EXPECT_EQ(log.TakeErrors("Error at Response:"), 1);
  EXPECT_TRUE(facade->IsConnected());
}

TEST_F(JsonRooms, EventsReachTheBusPastBrokenAndUnknownOnes) {
  Connect(server.url);
  for (int id = 201; id <= 210; ++id) {
    EXPECT_THAT(Push(id, R"({"room_id":"r1"})"), StartsWith(fmt::format(R"({} {{"room_id":"r1",)", id)));
  }
  // In turn: an event whose room has the wrong type, an unknown number, a number that has no
  // handler yet, and a message that carries an error code.
  for (const char* command :
       {R"(push 201 {"room":7})", R"(push 1 {"id":"again"})", "push 211 {}", R"(push 1000 {"error_code":-120})"}) {
    server.Do(command);
  }
  // An event without content still arrives, with its fields at their defaults.
  EXPECT_EQ(Push(209, ""), R"(209 {"room_id":"","result_code":0,"extra":""})");
  EXPECT_EQ(log.TakeErrors("Error when process message M_S_Join_Room_Status:"), 1);
  EXPECT_EQ(log.TakeErrors("Co error server gui ve ne:SERVER_MAINTAIN"), 1);
  EXPECT_TRUE(log.Saw("unprocessed message  1-"));
  EXPECT_TRUE(log.Saw("unprocessed message  211-"));
  EXPECT_FALSE(log.Saw("unprocessed message  connect"));
  // None of the bad messages cost the connection, so it is still the first.
  EXPECT_EQ(connections, 1);

  // Kick_out already has a handler, and a second one is refused with an error.
  facade->Client()->RegisterHandler(MessagesFromServer::Evt_Kick_out, ClassOf<M_S_SystemMess>());
  EXPECT_EQ(log.TakeErrors("Cannot register handler for Evt_Kick_out error:"), 1);
  // This is event 211, which went unprocessed above. With a handler it now reaches the log as a
  // private message.
  facade->Client()->RegisterHandler(MessagesFromServer::Evt_Set_Auto_Mode, ClassOf<M_S_ChatPrivate>());
  server.Do(R"(push 211 {"user":"Ada","mess":"hi","clientid":"c","mychat":true})");
  EXPECT_TRUE(WaitFor([&] { return log.Saw("[Private]:c-Ada say hi my chat : True"); }));
}

TEST_F(JsonRooms, EachKindOfLossIsPosted) {
  Web::SetOffline(true);
  Open(server.url);
  // While offline a single loss is posted, and no server is needed for it.
  EXPECT_THAT(Losses(), ElementsAre("2000 true"));
  EXPECT_EQ(log.TakeErrors("No internet connection"), 1);
  Web::SetOffline(false);

  Open(test::TestServer::DeadAddress() + "/");
  // An address that does not answer posts two messages, the first with null in place of true.
  EXPECT_THAT(Losses(), ElementsAre("2000 null", "2000 true"));

  Connect(server.url);
  // Set by hand, to see that losing the connection clears it.
  facade->isLogin = true;
  server.Do("kick");
  EXPECT_THAT(Losses(), ElementsAre("2000 true"));
  EXPECT_EQ(log.TakeErrors("disconnected"), 1);
  EXPECT_FALSE(facade->isLogin);

  Connect(server.url);
  server.Do("crash");
  EXPECT_THAT(Losses(), ElementsAre("2000 true"));
}

TEST_F(JsonRooms, TheSocketClientRetriesAFailedOpeningAsOftenAsAsked) {
  test::TestServer web;
  web.On("/socket.io/1/").Status(503).Text("sid:60:60:xhr-polling");
  // Atomic, because the callbacks may run on the socket client's thread while the test waits here.
  std::atomic<int> retries = 0;
  std::atomic<bool> failed = false;
  LegacySocketClient client(
      web.Address(), 2,
      {.retry = [&](int attempt) { retries = attempt; }, .error = [&](const std::string&) { failed = true; }});
  client.Connect();
  ASSERT_TRUE(WaitFor([&] { return failed.load(); }));
  EXPECT_EQ(retries, 2);
  // One first try and two retries make three requests.
  EXPECT_EQ(web.Requests().size(), 3u);
}

TEST_F(JsonRooms, FourUnansweredPingsEndTheConnection) {
  Connect(server.url);
  PingEvery(4);
  EXPECT_EQ(server.Next(), R"({"type":2})");
  server.Do(R"(answer 0 {"result_code":1})");
  // Pushed after the answer, so once this event arrives the answer has been taken in too and the
  // count of unanswered pings starts from nothing.
  Push(209, "");
  posted.clear();
  // Pings go out about every 4 seconds, so some four are unanswered after 17 seconds and the
  // connection still holds. The next turn, near 20 seconds, ends it.
  host.Advance(17);
  EXPECT_TRUE(facade->IsConnected());
  host.Advance(4);
  // Giving up over pings posts false, where a loss of the socket posts true.
  EXPECT_THAT(posted, ElementsAre("2000 false"));
}

TEST_F(JsonRooms, ACallbackMayConnectAnew) {
  Connect(server.url);
  // The callback replaces the client whose message is being handled at that moment. The old
  // connection must go without posting a loss.
  NxNetworkManager::RegisterMessageCustom(MessagesFromServer::Evt_Set_Auto_Mode, ClassOf<MC_S_Login>(),
                                          {this, [this](const Object&) { Open(server.url); }});
  server.Do("push 211");
  EXPECT_TRUE(WaitFor([&] { return connections == 2; }));
  EXPECT_TRUE(posted.empty());
}

TEST_F(JsonRooms, ACallbackMayConnectAnewWhileTheSocketHandsInAMessage) {
  Connect(server.url);
  NxNetworkManager::RegisterMessageCustom(MessagesFromServer::Evt_Set_Auto_Mode, ClassOf<MC_S_Login>(),
                                          {this, [this](const Object&) {
                                             Open(server.url);
                                             // The new socket's thread has opened, and is handing in its first message
                                             // while this callback runs.
                                             while (!facade->Client()->GameClient()) std::this_thread::yield();
                                             // Ends the second socket while its thread is still
                                             // busy. The main thread is inside this callback and
                                             // runs no step, so Open must not depend on one.
                                             Open(server.url);
                                           }});
  server.Do("push 211");
  EXPECT_TRUE(WaitFor([&] { return connections == 2; }));
  EXPECT_TRUE(posted.empty());
}

TEST_F(JsonRooms, ACallbackMayConnectAnewWhileTheSocketHandsInAnAnswer) {
  Connect(server.url);
  std::string heard;
  int later = 0;
  NxNetworkManager::SendRequestToServer(RequestPing(), ClassOf<ResponsePing>(),
                                        {this, [&](const BaseResponse&) {
                                           // The first request is already answered, so the second
                                           // has moved up to number 0 and gets the 7.
                                           server.Do(R"(answer 0 {"result_code":7})");
                                           // The socket's thread answers the heartbeats that follow only once it has
                                           // handed in that answer, while this callback runs.
                                           server.Do("outlastHeartbeat");
                                           heard = server.Next();
                                           // By now the answer with 7 has been handed in but not
                                           // yet given to its callback. Opening a new connection
                                           // must not lose it.
                                           Open(server.url);
                                         }});
  server.Next();
  NxNetworkManager::SendRequestToServer(
      RequestPing(), ClassOf<ResponsePing>(),
      {this, [&later](const BaseResponse& response) { later = response.result_code; }});
  server.Next();
  server.Do(R"(answer 0 {"result_code":1})");
  EXPECT_TRUE(WaitFor([&] { return connections == 2 && later != 0; }));
  EXPECT_EQ(heard, "still here");
  // The second request was answered over the old connection, and its callback is still called
  // after the new one was opened.
  EXPECT_EQ(later, 7);
  EXPECT_TRUE(posted.empty());
}

TEST_F(JsonRooms, AConnectionMadeRightAfterATryWhileOfflineIsNotEndedByIt) {
  // A try while offline leaves its loss to the next step, which comes after the next try.
  Web::SetOffline(true);
  Open(server.url);
  Web::SetOffline(false);
  Open(server.url);
  // The loss left over from the offline try must not count against this connection.
  EXPECT_TRUE(WaitFor([&] { return connections == 1; }));
  EXPECT_EQ(log.TakeErrors("No internet connection"), 1);
  EXPECT_TRUE(posted.empty());
}

TEST_F(JsonRooms, PlainMessagesAreThrottledToTheNewest) {
  Connect(server.url);
  NxNetworkManager::AddTransferConfig(int(GameMessagesToServer::JoinRoom), 2);
  // An interval can be set once for each message type, and a second setting throws.
  EXPECT_THROW(NxNetworkManager::AddTransferConfig(int(GameMessagesToServer::JoinRoom), 1), Error);
  // Just over the interval of 2 seconds, so the first message below may go at once.
  host.Advance(2.1f);
  // The next thing the server reads is room 1, so this chat line never reached it.
  NxNetworkManager::SendChatToServer(M_Chat_Public(1, "goes nowhere"));
  // Room 1 is sent at once. Room 2 waits and is then replaced by room 3, the newest.
  for (int room : {1, 2, 3}) NxNetworkManager::SendMessageToServer(std::make_shared<M_C_JoinRoom>(room));
  EXPECT_EQ(server.Next(), R"({"type":1,"room_id":1,"room_type":0})");
  // After 1.9 seconds room 3 must still be waiting. Another 0.2 make it 2.1, past the interval,
  // and it goes out.
  host.Advance(1.9f);
  EXPECT_FALSE(log.Saw(R"("room_id":3)"));
  host.Advance(0.2f);
  EXPECT_EQ(server.Next(), R"({"type":1,"room_id":3,"room_type":0})");

  std::string values;
  // The handler stays in place after its first event, so both values are added and give "ab".
  M_C_JoinRoom(4).Send(
      *facade->Client(), MessagesFromServer::Evt_Set_Auto_Mode, ClassOf<MC_S_ResultTestFunc>(),
      {this, [&values](const Object& answer) { values += dynamic_cast<const MC_S_ResultTestFunc&>(answer).value; }});
  EXPECT_EQ(server.Next(), R"({"type":1,"room_id":4,"room_type":0})");
  server.Do(R"(push 211 {"value":"a"})");
  server.Do(R"(push 211 {"value":"b"})");
  EXPECT_TRUE(WaitFor([&] { return values == "ab"; }));
}

}  // namespace
}  // namespace tessaly::rooms
