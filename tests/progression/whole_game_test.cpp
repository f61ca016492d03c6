/*
 * Plays a song from the home screen to its result, collects the pay, and starts a second game on
 * the same folder to see that the pay was kept. The first game runs in a process of its own, so
 * what the second one knows must have come through the folder.
 */
#include "core/files/file_utilities.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "player/player_data_service.h"
#include "state/game_manager.h"
#include "support/game/game.h"

namespace tessaly::progression {
namespace {

void AutoPlayToTheResult(test::Game& game) {
  using gameplay::InGameUIController;
  state::Session().autoPlay = true;
  // The controller is tested before its state, as there is none until the board has been built.
  ASSERT_TRUE(game.host.StepUntil([] {
    return InGameUIController::instance &&
           InGameUIController::instance->gameplayState == gameplay::GameplayState::READY;
  }));
  InGameUIController::instance->PlayAutoGame();
  ASSERT_TRUE(game.ui.WaitFor("Back to the music", 120));
  game.ui.Tap("Back to the music");
  ASSERT_TRUE(game.WaitForScreen("UIResultScreen"));
  // While the blocker is up it would take the taps meant for the result screen.
  ASSERT_TRUE(game.host.StepUntil([&] { return !game.ui.Sees("InputBlocker"); }));
}

TEST(Progression, ASongPaysOnceAndWhatItPaidIsThereAfterClosingTheWindow) {
  const test::TempFolder folder;
  test::InOwnProcess([&] {
    test::Game game("", folder.Path());
    game.StartAtHome(true);
    // Sets the threshold to 20, so that this one song is enough for level 2, which the second game
    // checks.
    player::Record().exp_next_level = 20;
    game.ui.Tap("Play");
    game.ui.Tap("Easy");
    // A failed ASSERT inside the helper returns from the helper alone. This wrapper ends the
    // test's body as well.
    ASSERT_NO_FATAL_FAILURE(AutoPlayToTheResult(game));
    // A copy, so the amounts are still at hand after collecting and leaving the screen.
    const state::ResultDataModel result = state::Session().result;
    game.ui.Tap("Collect");
    game.Settle();
    EXPECT_EQ(game.ui.TextOf("UIResultScreen/Coins"), std::to_string(result.CoinPlus));
    EXPECT_EQ(player::Record().coin, result.CoinPlus + 60);

    game.host.PressKey(Key::Back);
    ASSERT_TRUE(game.WaitForScreen("UIMainMenu"));
    EXPECT_TRUE(game.ui.WaitFor("Daily rewards")) << "The second visit of the home screen is greeted";
    // Variables set in the other process do not reach this one, so the expected amount travels as
    // a file.
    folder.Write("coins", std::to_string(player::Record().coin));
  });

  test::Game game("", folder.Path());
  game.StartAtHome();
  EXPECT_EQ(std::to_string(player::Record().coin), core::FileUtilities::LoadText("coins"));
  EXPECT_EQ(player::Record().level, 2);
  EXPECT_EQ(player::Record().ruby, 15);
  EXPECT_EQ(player::Record().GetTotalStars(), 3);
}

}  // namespace
}  // namespace tessaly::progression
