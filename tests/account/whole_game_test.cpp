/*
 * Plays the whole game to check where an account makes itself felt: the cloud login after a
 * restart, the home popups, the leaderboards and a song's result. A test brings the game to a
 * known point, signs in through the dialog where it needs an account, and then reads the player
 * record and OnlineService or looks at the screen. Answers and animations need time, which the
 * tests give by stepping or advancing the host.
 */
#include "account/online_service.h"
#include "account/rankings/ui_leader_board.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "player/player_data_service.h"
#include "progression/popups/daily_popup_controller.h"
#include "songs/catalog/song_data_model.h"
#include "state/game_manager.h"
#include "support/game/game.h"
#include "support/screenshot.h"
#include "ui/host/ui_host.h"

namespace tessaly::account {
namespace {

/// Answers the sign-in dialog of the stand-in provider, creating an account.
void CreateAccount(test::Game& game, std::string_view name) {
  // Ends just this helper if the dialog doesn't appear; the calling test goes on with its next
  // line.
  ASSERT_TRUE(game.ui.WaitFor("NameField"));
  game.ui.Type("NameField", name);
  // Enter moves the focus to the password field. The step lets that happen before the text is
  // typed into whatever has the focus.
  game.host.PressKey(Key::Enter);
  game.host.Step();
  game.host.Type("open sesame");
  game.ui.Tap("Create");
  game.host.Advance(1);
}

/// Runs start-up as far as the hub's first sign-in and the cloud login.
void Launch(test::Game& game) {
  game.Launch();
  ASSERT_TRUE(game.host.StepUntil([] { return OnlineService::Instance()->IsULSInitialized; }));
  game.host.Advance(3);
}

TEST(AccountInTheGame, APlayerWhoSignedInIsLoggedInToTheCloudAtTheNextStart) {
  const test::TempFolder folder;
  // Each run gets a process of its own, so no singleton can carry the login over. The shared
  // folder is what links the two.
  test::InOwnProcess([&] {
    test::Game game("", folder.Path());
    Launch(game);
    OnlineService::Instance()->LoginProvider(Provider::Facebook, "test");
    CreateAccount(game, "Clara");
    EXPECT_TRUE(OnlineService::Instance()->IsLogined());
  });
  test::InOwnProcess([&] {
    test::Game game("", folder.Path());
    Launch(game);
    EXPECT_EQ(std::pair(player::Record().ruby, OnlineService::Instance()->MyRank()), std::pair(30, 1));

    // Read before the change, because one forced save must raise the version by exactly one.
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
  // Each visit brings one popup, and closing it makes way for the next in the order listed below,
  // with the sign-in offer last. The advance of 0.3 seconds covers the 0.25 given to ShowPopup.
  for (int visit = 0; visit < 4; ++visit) {
    progression::DailyPopupController::Instance()->ShowPopup(0.25f);
    game.host.Advance(0.3f);
    game.Settle();
    const Ref<ui::UIHostDialog> dialog = ui::UIHost::Instance()->TopDialog();
    // A visit without a dialog is recorded as an empty name, so the comparison shows which visit
    // it was.
    greeted.push_back(dialog ? dialog->ClassName() : "");
    if (dialog) dialog->HideMe();
    game.Settle();
  }
  EXPECT_THAT(greeted,
              testing::ElementsAre("UIRatingPopup", "UIDailyReward", "UIDailyQuestPopup", "UIRecommendLoginFacebook"));
}

// One tile does two things. Tapped while signed out, it opens the sign-in dialog and shows that it
// is waiting; tapped after the sign-in, it opens the full leaderboard.
TEST(AccountInTheGame, TheBattleTabsLeaderboardOffersTheSignInAndThenShowsTheFriends) {
  test::Game game;
  game.StartAtHome();
  // The song list has a leaderboard cell of its own.
  ASSERT_TRUE(game.ui.ScrollTo("SignedOut"));
  test::Screenshot(game.host, "home_songs_signed_out");
  game.ui.Tap("BattleTab/Button");
  game.host.Advance(1);
  ASSERT_TRUE(game.ui.Sees("LeaderBoardHome/Login"));
  EXPECT_FALSE(game.ui.Sees("LeaderBoardHome/MiniLeaderboard"));
  test::Screenshot(game.host, "home_leaderboard_signed_out");
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), testing::IsEmpty());

  game.ui.Tap("LeaderBoardHome");
  EXPECT_TRUE(game.ui.Sees("LeaderBoardHome/WaitingPhase"));
  CreateAccount(game, "Clara");
  OnlineService::Instance()->InitFriendRanking();
  game.host.Advance(2);
  game.Settle();
  EXPECT_FALSE(game.ui.Sees("LeaderBoardHome/WaitingPhase") || game.ui.Sees("LeaderBoardHome/Login"));
  // The player alone, at the top: place, crowns and stars.
  EXPECT_THAT(game.ui.Texts(game.ui.Find("LeaderBoardHome/Rows")), testing::ElementsAre("1", "0", "0"));
  test::Screenshot(game.host, "home_leaderboard_signed_in");
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), testing::IsEmpty());

  game.ui.Tap("LeaderBoardHome");
  game.Settle();
  EXPECT_TRUE(ui::UIHost::Instance()->IsShowingDialog<UILeaderBoard>());
  test::Screenshot(game.host, "leaderboard_from_home");
  game.host.PressKey(Key::Back);
  game.ui.Tap("SongListTab/Button");
  game.host.Advance(1);
  ASSERT_TRUE(game.ui.ScrollTo("Standing"));
  test::Screenshot(game.host, "home_songs_signed_in");
  game.log.TakeErrors("Friends:");
}

TEST(AccountInTheGame, ASignedInPlayersResultPutsHimOnTheSongsBoard) {
  test::Game game;
  game.StartAtHome();
  OnlineService::Instance()->LoginProvider(Provider::Facebook, "test");
  CreateAccount(game, "Clara");
  game.ui.Tap("Play");
  game.ui.Tap("Easy");
  using gameplay::InGameUIController;
  state::Session().autoPlay = true;
  // The controller doesn't exist until its screen is up, so the null check has to come before its
  // state is read.
  ASSERT_TRUE(game.host.StepUntil([] {
    return InGameUIController::instance &&
           InGameUIController::instance->gameplayState == gameplay::GameplayState::READY;
  }));
  const int song = state::Session().song->ID;
  // Here -1 means that the player isn't on the song's board. Places count from zero, so the 0
  // after the result is the top, whereas MyRank gives 1 for it.
  EXPECT_EQ(OnlineService::Instance()->GetRankMeBySong(song), -1);
  InGameUIController::instance->PlayAutoGame();
  // The song has to play to its end, hence the long limit. The button closes the ad that stands
  // between the song and the result screen.
  ASSERT_TRUE(game.ui.WaitFor("Back to the music", 120));
  game.ui.Tap("Back to the music");
  ASSERT_TRUE(game.WaitForScreen("UIResultScreen"));
  game.host.Advance(4);
  test::Screenshot(game.host, "result_signed_in");
  EXPECT_EQ(OnlineService::Instance()->GetRankMeBySong(song), 0);
  const std::vector<InfoPlayerInSong>& board = OnlineService::Instance()->infoAllSong.GetListPlayerBySongId(song);
  ASSERT_EQ(board.size(), 1u);
  // Id and score are compared with the live record and session, so the entry must be the player's
  // own and hold the score of this run.
  EXPECT_EQ(std::tuple(board[0].player_id, board[0].player_name, board[0].score),
            std::tuple(player::Record().facebook_id, "Clara", state::Session().result.CurrentScore));
  game.log.TakeErrors("Friends:");
}

}  // namespace
}  // namespace tessaly::account
