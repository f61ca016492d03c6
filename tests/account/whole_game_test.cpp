#include "account/online_service.h"
#include "player/player_data_service.h"
#include "progression/popups/daily_popup_controller.h"
#include "support/game/game.h"
#include "ui/host/ui_host.h"

namespace tessaly::account {
namespace {

/// Runs start-up as far as the hub's first sign-in and the cloud login.
void Launch(test::Game& game) {
  game.Launch();
  ASSERT_TRUE(game.host.StepUntil([] { return OnlineService::Instance()->IsULSInitialized; }));
  game.host.Advance(3);
}

TEST(AccountInTheGame, APlayerWhoSignedInIsLoggedInToTheCloudAtTheNextStart) {
  const test::TempFolder folder;
  test::InOwnProcess([&] {
    test::Game game("", folder.Path());
    Launch(game);
    OnlineService::Instance()->LoginProvider(Provider::Facebook, "test");
    game.ui.Type("NameField", "Clara");
    game.host.PressKey(Key::Enter);
    game.host.Step();
    game.host.Type("open sesame");
    game.ui.Tap("Create");
    game.host.Advance(1);
    EXPECT_TRUE(OnlineService::Instance()->IsLogined());
  });
  test::InOwnProcess([&] {
    test::Game game("", folder.Path());
    Launch(game);
    EXPECT_EQ(std::pair(player::Record().ruby, OnlineService::Instance()->MyRank()), std::pair(30, 1));

    const int version = player::Record().index_update;
    player::PlayerDataService::Instance()->SetPlayerCoinPlus(5);
    player::PlayerDataService::Instance()->ForceSave(false, true);
    game.host.Advance(1);
    EXPECT_EQ(player::Record().index_update, version + 1);
    game.log.TakeErrors("Friends:");
  });
}

TEST(AccountInTheGame, AFirstStartsHomePopupsOfferTheSignIn) {
  test::Game game;
  game.StartAtHome(true);
  ASSERT_TRUE(game.host.StepUntil([] { return OnlineService::Instance()->IsULSInitialized; }));
  EXPECT_EQ(player::Record().facebook_id, "");
  // The shipped table offers the sign-in to a player of five songs.
  for (const int id : {2, 3, 4, 5, 6}) player::PlayerDataService::Instance()->SetPlayerSong({.id = id, .score = 10});

  std::vector<std::string> greeted;
  progression::DailyPopupController::Instance()->isFirstSession = true;
  for (int visit = 0; visit < 4; ++visit) {
    progression::DailyPopupController::Instance()->ShowPopup(0.25f);
    game.host.Advance(0.3f);
    game.Settle();
    const Ref<ui::UIHostDialog> dialog = ui::UIHost::Instance()->TopDialog();
    greeted.push_back(dialog ? dialog->ClassName() : "");
    if (dialog) dialog->HideMe();
    game.Settle();
  }
  EXPECT_THAT(greeted,
              testing::ElementsAre("UIRatingPopup", "UIDailyReward", "UIDailyQuestPopup", "UIRecommendLoginFacebook"));
}

}  // namespace
}  // namespace tessaly::account
