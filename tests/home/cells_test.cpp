/*
 * Tests the cells that stand between the songs, which offer diamonds for videos, show the
 * leaderboard and ask for a sign-in, along with the avatar's address. A cell is first brought into
 * sight, then used through the screen or by calling its module. The results are read from the
 * labels, the open dialogs, the player's record and the placement last noted for an advertisement.
 */
#include "account/online_service.h"
#include "home/cells/free_diamonds.h"
#include "home/cells/leaderboard_module.h"
#include "home/cells/small_cells.h"
#include "home/home_fixture.h"
#include "home/player_account.h"
#include "platform/web/web.h"
#include "telemetry/analytic_service.h"

namespace tessaly::home {
namespace {

class Cells : public HomeTest {
 protected:
  template <class Model>
  std::shared_ptr<Model> RevealCell() {
    // Finds the first row whose model has the wanted class and jumps there, so that its cell is on
    // the screen. The model is returned so that a test can change what the cell offers.
    for (int row = 0; row < Pager().songItems.Count(); ++row) {
      const auto cell = std::dynamic_pointer_cast<Model>(Pager().songItems[row]);
      if (!cell) continue;
      Pager().JumpToIndex(row);
      host.Step(2);
      return cell;
    }
    throw Error("The catalog has no such cell");
  }

  void AnswerSignIn() {
    EXPECT_TRUE(ui.WaitFor("NameField"));
    ui.Type("NameField", "Clara");
    ui.Type("PasswordField", "open sesame");
    ui.Tap("Create");
    Wait();
    // The social network's replies are logged as errors, good ones included.
    game.log.TakeErrors("Friends:");
    game.log.TakeErrors("CallbackGetInformation:");
    // Signing in can leave several dialogs on top of one another, so Back is pressed until none is
    // left to cover the cells.
    while (ui::UIHost::Instance()->TopDialog()) {
      host.PressKey(Key::Back);
      Wait();
    }
  }

  static std::string AdPlacement() { return telemetry::AnalyticService::Instance()->CurrentPlacement; }
};

TEST_F(Cells, VideosPayDiamondsUpToTheDailyCap) {
  const int before = Record().ruby;
  state::Configs().FreeDiamondDaily = 2;
  ui.Tap("TopBar/FreeDiamonds");
  WatchVideo();
  EXPECT_EQ(AdPlacement(), "Diamond_TopBar");
  EXPECT_EQ(ui.TextOf("TopBar/Diamonds"), std::to_string(before + 5));
  EXPECT_EQ(ui.TextOf("VideosLeft"), "1/2");

  // The reward is changed on the model behind the cell, so this video pays 10 where the one from
  // the top bar paid 5, which makes 15 in all.
  RevealCell<ItemFreeModel>()->RewardDiamond = 10;
  ui.Tap("WatchForDiamonds");
  WatchVideo();
  EXPECT_EQ(AdPlacement(), "Diamond_SongList");
  EXPECT_EQ(Record().ruby, before + 15);

  ui.Tap("TopBar/FreeDiamonds");
  EXPECT_TRUE(ui.WaitFor("That's all for today"));
  // The placement is still that of the second video, so the refused tap did not ask for a third.
  EXPECT_EQ(AdPlacement(), "Diamond_SongList");

  host.SetUtcMicroseconds(host.UtcMicroseconds() + 24 * 3600 * 1'000'000LL);
  // A day later the count is full again, but the label is brought up to date by this announcement.
  Announce(MessageBusType::UserDataChanged);
  EXPECT_EQ(ui.TextOf("VideosLeft"), "2/2");
}

TEST_F(Cells, TheEventOfferPaysUnderItsOwnPlacement) {
  const int before = Record().ruby;
  RevealCell<ItemFreeModel>();
  // Called on the module directly, so the video is offered under the event's placement instead of
  // the song list's.
  ui.Find("WatchForDiamonds")->GetInParents<ItemFreeModule>()->OnClickSaga();
  WatchVideo();
  EXPECT_EQ(AdPlacement(), "Diamond_Saga");
  EXPECT_EQ(Record().ruby, before + 5);
}

TEST_F(Cells, TheLeaderboardAsksForASignInAndThenShowsTheStanding) {
  Player().SetPlayerSong({.id = 1, .star = 3, .score = 9, .isLock = false, .difficultyStar = {3, 0, 0, 0}});
  RevealCell<LeaderboardModel>();
  const Ref<Image> avatar = ui.Find("TopBar/Avatar")->Get<Image>();
  // Kept so that the check after signing in can tell that the picture has really been replaced.
  const auto placeholder = avatar->sprite;
  ui.Tap("Leaderboard");
  Wait();
  EXPECT_TRUE(ui::UIHost::Instance()->IsShowingDialog("UIRecommendLoginFacebook"));
  host.PressKey(Key::Back);
  Wait();

  state::RemoteConfigs().ULS = 0;
  ui.Tap("SignIn");
  AnswerSignIn();
  EXPECT_EQ(ui.TextOf("Standing/Place"), "#1");
  EXPECT_EQ(ui.TextOf("Standing/Stars"), "3");
  EXPECT_NE(avatar->sprite, placeholder);
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());

  SignOut();
  EXPECT_TRUE(ui.Sees("SignIn"));
  EXPECT_FALSE(ui.Sees("Standing"));
}

TEST_F(Cells, ATapOnTheLeaderboardNeverLeavesTheScreenCovered) {
  RevealCell<LeaderboardModel>();
  account::OnlineService::Instance()->LoginProvider(account::Provider::Facebook, "test");
  AnswerSignIn();

  Web::SetOffline(true);
  ui.Tap("Leaderboard");
  // The loading cover blocks the screen while the ranking is fetched, so without an answer it has
  // to go away by the time-out, with a second to spare.
  EXPECT_TRUE(host.StepUntil([] { return !ui::UIHost::Loading()->isLoading; }, LeaderboardModule::kRankingTimeout + 1));
  Wait();
  game.log.TakeErrors();
  // An answer that comes once the player has stopped waiting must not open the leaderboard over
  // whatever is being done by then.
  Announce(MessageBusType::UpdateGlobalRanking);
  Wait();
  EXPECT_FALSE(ui::UIHost::Instance()->IsShowingDialog("UILeaderBoard")) << "a late answer";

  Web::SetOffline(false);
  ui.Find("Leaderboard")->GetInParents<LeaderboardModule>()->OnClickItem();
  ASSERT_TRUE(ui::UIHost::Loading()->isLoading);
  host.StepBy(LeaderboardModule::kRankingTimeout);
  EXPECT_FALSE(ui::UIHost::Loading()->isLoading);
  Wait();
  EXPECT_FALSE(ui::UIHost::Instance()->IsShowingDialog("UILeaderBoard")) << "an answer after the time-out";

  // After both time-outs a normal request must work again, so neither may leave the cell waiting.
  ui.Tap("Leaderboard");
  Wait();
  EXPECT_TRUE(ui::UIHost::Instance()->IsShowingDialog("UILeaderBoard"));
  EXPECT_FALSE(ui::UIHost::Loading()->isLoading);
  // The first ranking asked for online logs in to the cloud, and so reads the friends.
  game.log.TakeErrors("Friends:");
}

TEST_F(Cells, TheAvatarComesOnlyFromSafeAddresses) {
  // The slash and the question mark are escaped in the address, so the id stays one piece of the
  // path and can neither climb out of it nor start a query. With ULS at 2 the photo's address is
  // used instead, and one with the file scheme gives an empty address.
  Record().facebook_id = "../x?y";
  const std::tuple<int, const char*, std::string> cases[] = {
      {0, "", "http://local.tessaly.invalid/graph/..%2Fx%3Fy/picture?type=normal"},
      {2, "https://example.org/me.png", "https://example.org/me.png"},
      {2, "file:///etc/passwd", ""}};
  for (const auto& [uls, photoUrl, address] : cases) {
    state::RemoteConfigs().ULS = uls;
    Record().photoUrl = photoUrl;
    EXPECT_EQ(AvatarAddress(), address);
  }
}

TEST_F(Cells, TheSpareCellsShowWhatTheyAreGiven) {
  // The three cells write to the one label of their own node, so each check reads what the latest
  // of them has put there.
  const Ref<Node> node = test::Build(
      "<Node><Label/><ChartItem label='.'/><AlbumModule label='.'/><FreeDiamondsItem "
      "descTxt='.'/><SocialList/></Node>");
  const Label& label = *node->Get<Label>();
  EXPECT_EQ(label.Text(), "Watch a short video and get 5 diamonds");
  // No ItemFreeModule was built along with the cell, which is logged once, and the cell still
  // shows its text.
  EXPECT_EQ(game.log.TakeErrors("Still can't found Item Free module"), 1);
  node->Get<ChartItem>()->Init("Weekly");
  EXPECT_EQ(label.Text(), "Weekly");
  node->Get<AlbumModule>()->SetDataInstance(std::make_shared<AlbumModel>());
  EXPECT_EQ(label.Text(), "name");
}

}  // namespace
}  // namespace tessaly::home
