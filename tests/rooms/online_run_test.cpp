/*
 * Plays one online song against a real room server process and checks the bytes that reach it. The
 * test joins the room connection first and starts the engine scene after it, then waits for each
 * game stage before it touches the state of that stage.
 */
#include "gameplay/run/gameplay.h"
#include "rooms/room_fixture.h"
#include "songs/catalog/song_config_data.h"
#include "state/counter.h"
#include "state/game_manager.h"
#include "support/analytics_files.h"
#include "support/game/game.h"
#include "ui/host/ui_host.h"

namespace tessaly::rooms {
namespace {

using gameplay::Gameplay;

TEST(OnlineRun, TellsTheRoomEachNewScoreAndTheDeath) {
  test::RoomServer server(test::Transport::Protobuf);
  test::Game game;
  game.StartAtHome();
  NxNetworkManager& network = *NxNetworkManager::Instance();
  state::Configs().LIST_ONLINE_URL_SERVER = {server.url};
  network.Connect({});
  while (!network.IsConnected() && !game.log.Saw("socketManager")) game.host.StepBy(0);
  network.isCustomMatch = true;

  state::GameManager& manager = *state::GameManager::Instance();
  manager.SetSongToPlay(manager.songData->songList.front(), "room", state::GAME_PLAY_MODE::ONLINE,
                        state::SONG_DIFFICULTY::MEDIUM);
  ui::UIHost::Instance()->LoadEngineScene("MainGame");
  const auto reaches = [&](Gameplay::GameState stage) {
    return game.host.StepUntil([&] { return Gameplay::instance && Gameplay::instance->CurrentGameStage() == stage; });
  };
  ASSERT_TRUE(reaches(Gameplay::GameState::Initialized));
  game.Settle();
  EXPECT_THAT(test::EventNames(), testing::Contains("joinroom_open"));

  Gameplay::instance->StartGame();
  state::Counter::score = 9;
  state::Counter::good = 2;
  ASSERT_TRUE(reaches(Gameplay::GameState::GameOver));
  game.host.Advance(2);  // The missed tile is shown first.
  // In the inner message, field 5 holds the 2 good hits and field 7 the score 9. Field 3 is 1 for
  // the score and 2 for the death. Counters at zero are not written.
  EXPECT_EQ(server.Next(), "080f3a080a06180128023809");
  EXPECT_EQ(server.Next(), "080f3a080a06180228023809");
}

}  // namespace
}  // namespace tessaly::rooms
