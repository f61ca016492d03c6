/*
 * Tests the network manager without a working room server: what happens to requests that cannot be
 * sent, which address is chosen, when a sync counts as new, and when a lost connection gives the
 * stake back. Two further tests cover the ranking of players and the start of the whole game. The
 * manager is one shared instance, reached through Instance(), and its mode is read from the
 * configuration, so the order of Init and of changes to that mode matters.
 */
#include "rooms/nx_network_manager.h"
#include "rooms/room_fixture.h"
#include "rooms/transport/nx_client.h"
#include "state/game_manager.h"
#include "support/game/game.h"
#include "support/test_server.h"

namespace tessaly::rooms {
namespace {

class RoomFacade : private test::RoomDefaults, public test::EngineTest {
 protected:
  // Declared before the reference below, because members are initialised in this order and the
  // manager must exist before its instance is dereferenced.
  Ref<Node> rooms = test::Build(R"(<Use template="Services/Rooms"/>)");
  NxNetworkManager& facade = *NxNetworkManager::Instance();
};

TEST_F(RoomFacade, DropsRequestsWithoutAConnection) {
  // The callback fails the test, so a dropped request must stay without an answer of any kind.
  const auto send = [] {
    NxNetworkManager::SendRequestToServer(RequestPing(), ClassOf<ResponsePing>(), [](const BaseResponse&) { FAIL(); });
  };
  facade.Init();
  send();
  EXPECT_EQ(log.TakeErrors(), 0);

  state::Configs().ENABLE_PROTOBUG_MODE = false;
  send();
  facade.Connect({});
  NxNetworkManager::SendMessageToServer(std::make_shared<M_C_JoinRoom>(1));
  // The mode was switched without a new Init, so the request, the connection and the message each
  // log the error once.
  EXPECT_EQ(log.TakeErrors("endpoint client is NULL???"), 3);

  facade.Init();
  EXPECT_TRUE(facade.Client());
  send();
  host.Advance(5);
  // Init made a client, but without a connection the request is still dropped and logged.
  EXPECT_EQ(log.TakeErrors("endpoint client is NULL???"), 1);
  EXPECT_FALSE(facade.IsConnected());
}

TEST_F(RoomFacade, PicksAmongTheListedServersOrElseItsDefault) {
  state::Configs().ENABLE_PROTOBUG_MODE = false;
  facade.Init();
  // Nothing can connect here. The test reads the chosen address from the log instead.
  const std::string dead = test::TestServer::DeadAddress();
  state::Configs().LIST_ONLINE_URL_SERVER = {dead + "/a/", dead + "/b/"};
  facade.defaultURL = dead + "/default/";
  // Were the choice even and random, twelve tries would miss one of the two addresses about once
  // in 2048 runs.
  for (int i = 0; i < 12; ++i) facade.Connect({});
  EXPECT_TRUE(log.Saw("/a/") && log.Saw("/b/") && !log.Saw("/default/"));
  state::Configs().LIST_ONLINE_URL_SERVER.clear();
  facade.Connect({});
  EXPECT_TRUE(log.Saw("received server URL " + facade.defaultURL));
}

TEST_F(RoomFacade, ASyncIsNewWhenAnyValueChangedUntilDeathWasSent) {
  facade.syncMeData = {.perfect = 3, .good = 4, .bad = 5, .score = 2, .status = 1};
  // The arguments are status, score, perfect, good and bad, an order other than that of the fields
  // above. Equal values throughout mean there is nothing new.
  EXPECT_FALSE(facade.CheckNewSync(1, 2, 3, 4, 5));
  for (int changed = 0; changed < 5; ++changed) {
    int values[] = {1, 2, 3, 4, 5};
    ++values[changed];
    EXPECT_TRUE(facade.CheckNewSync(values[0], values[1], values[2], values[3], values[4])) << changed;
  }
  facade.syncMeData.status = 2;
  // Status 2 was the last one sent, so even a changed score of 99 is no longer news until the data
  // is reset.
  EXPECT_FALSE(facade.CheckNewSync(1, 99, 3, 4, 5));
  facade.ResetSyncData();
  EXPECT_TRUE(facade.CheckNewSync(1, 99, 3, 4, 5));
}

TEST_F(RoomFacade, ALossRefundsTheFirstPlayerAndTheLiving) {
  facade.Init();
  const ServerPlayerView alive{.sid = "me", .game_status = 1}, dead{.sid = "me", .game_status = 2}, other{.sid = "you"};
  // A dead player gets the refund as first in the list but not as second, a living one gets it as
  // second too, and a player who is not listed gets none.
  const std::pair<std::vector<ServerPlayerView>, bool> cases[] = {
      {{dead, other}, true}, {{other, dead}, false}, {{other, alive}, true}, {{other}, false}};
  for (const auto& [players, refunded] : cases) {
    // Set again for each case, since the loss clears it.
    facade.sid = "me";
    facade.room = RoomServerData{.list_player_view = players};
    core::MessageBus::AnnouceHighPriorityMessage({core::MessageBusType::Evt_Online_Disconnect});
    EXPECT_EQ(facade.isCanBackupRuby, refunded);
    EXPECT_FALSE(facade.room);
  }
}

TEST_F(RoomFacade, IgnoresTheResumeOfTheStart) {
  // The resume that comes with starting up must not set the flag. A real pause and resume
  // afterwards must.
  host.Advance(2);
  EXPECT_FALSE(NxNetworkManager::isResume);
  Engine::Current().SetPaused(true);
  EXPECT_TRUE(NxNetworkManager::isPause);
  Engine::Current().SetPaused(false);
  EXPECT_TRUE(NxNetworkManager::isResume && !NxNetworkManager::isPause);
}

TEST(RoomModels, RankPlayersAndTellWhetherARoomIsOpen) {
  RoomServerData room{.max_player = 4, .menber_count = 3};
  room.list_player_view = {{.user_name = "ada", .perfect = 10, .score = 500},
                           {.user_name = "Ben", .perfect = 10, .score = 500},
                           {.user_name = "Al", .perfect = 12, .score = 500},
                           {.user_name = "Abe", .score = 700}};
  std::ranges::sort(room.list_player_view, ComparePlayerWithScore());
  // Score decides first, then the perfect count, then the name. Capitals sort before small
  // letters, so Ben comes before ada.
  EXPECT_EQ(room.toStringListUserName(), "[Abe][Al][Ben][ada]");

  // Of the statuses 1 to 5, the remainder by 4 is 1 for 1 and 5 alone, and those are the open
  // ones.
  for (room.status = 1; room.status <= 5; ++room.status) EXPECT_EQ(room.CompareWithStatus(), room.status % 4 == 1);
  room.status = 5;
  // Four of four places are taken, so the room is closed even with an open status.
  room.menber_count = 4;
  EXPECT_EQ(room.CompareWithStatus(), 0);
}

TEST(RoomStart, ReadiesTheClientAndOpensNoSocket) {
  test::TestServer server;
  // Both the list and the default point at the test server, so a connection to either would show
  // up in its requests.
  test::Game game(fmt::format(
      R"({{"gameConfig":{{"LIST_ONLINE_URL_SERVER":["{0}/"]}},"rooms":{{"defaultURL":"{0}/"}}}})", server.Address()));
  game.Launch();
  game.host.Advance(15);
  EXPECT_TRUE(server.Requests().empty());

  const Ref<NxNetworkManager> facade = NxNetworkManager::Instance();
  facade->sid = "me";
  // Init makes the manager listen for this message, and its handler clears the sid. An empty sid
  // therefore shows that Init has run.
  core::MessageBus::AnnouceHighPriorityMessage({core::MessageBusType::Evt_Online_Disconnect});
  EXPECT_EQ(facade->sid, "") << "Init has not run";
}

}  // namespace
}  // namespace tessaly::rooms
