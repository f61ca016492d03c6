/*
 * Plays visits to the home screen one after another and checks which dialog, if there is one,
 * greets them. A test loads its own popup rows or switches, then calls Visit() or Visits(), which
 * ask the controller for a popup, let time pass, close what opened and hand back its class name.
 * An empty string stands for a quiet visit. The controller and the player's record carry state
 * from visit to visit, so the order of calls matters. The last test drives the floating buttons by
 * tap and swipe instead.
 */
#include "progression/popups/daily_popup_controller.h"
#include "progression/progression_fixture.h"

namespace tessaly::progression {
namespace {

class PopupTest : public ProgressionTest {
 protected:
  // Lets the first Visit() of a test be greeted already; with false the first one stays quiet.
  PopupTest() { DailyPopupController::Instance()->isFirstSession = true; }
  // The count is not checked, since quiet visits are expected in these tests.
  ~PopupTest() override { log.TakeErrors("no popup satisfy any condition"); }

  /// Gives the class of the dialog that greets one visit of the home screen, and closes it.
  std::string Visit() {
    DailyPopupController::Instance()->ShowPopup(0.25f);
    // Longer than the 0.25 given to ShowPopup, so that time has run out before Settle().
    host.Advance(0.3f);
    Settle();
    const Ref<ui::UIHostDialog> dialog = manager.TopDialog();
    if (!dialog) return "";
    dialog->HideMe();
    Settle();
    return dialog->ClassName();
  }

  std::vector<std::string> Visits(int count) {
    std::vector<std::string> dialogs;
    while (count-- > 0) dialogs.push_back(Visit());
    return dialogs;
  }
};

TEST_F(PopupTest, TheFirstVisitIsQuietAndTheNextIsGreetedEvenInANewScene) {
  DailyPopupController::Instance()->isFirstSession = false;
  EXPECT_EQ(Visit(), "");
  Scene::LoadNow("TempScene");
  EXPECT_EQ(Visit(), "UIDailyReward");
}

TEST_F(PopupTest, RowsWinByPriorityWithinTheirLimits) {
  LoadRows(*game.dailyPopup, {"2 Quests 1 9 9 0 -", "1.0 Calendar 5 2 3 3 -"});
  // Calendar greets visits 1 and 4, and Quests fills visit 2. After the reset below, Calendar
  // opens a third and last time.
  EXPECT_THAT(Visits(7), ElementsAre("UIDailyReward", "UIDailyQuestPopup", "", "UIDailyReward", "", "", ""));

  quests.GMResetDailyQuest();
  Record().ResetTrackingPopup();  // A new run of the app.
  EXPECT_THAT(Visits(2), ElementsAre("UIDailyReward", "UIDailyQuestPopup"));
  quests.OnClaim(31);
  EXPECT_THAT(Visits(3), testing::Each(""));
}

TEST_F(PopupTest, TheRatingPromptComesFirstAndTheSignInPromptAfterEnoughSongs) {
  LoadRows(*game.dailyPopup, {"3 SignIn 1 9 9 0 3"});
  game.configs.IsReview = false;
  for (const int id : {2, 3, 4}) player.SetPlayerSong({.id = id, .score = 10});
  EXPECT_EQ(Visit(), "UIRatingPopup");
  // The rating prompt leaves no count behind, and the sign-in row still gets its turn on the next
  // visit.
  EXPECT_THAT(Record().trackingPopup, IsEmpty());
  EXPECT_THAT(Visits(2), ElementsAre("UIRecommendLoginFacebook", ""));
}

TEST_F(PopupTest, KindsThatOpenNothingAreCountedAndBlockNothing) {
  LoadRows(*game.dailyPopup, {"3 SignIn 2 9 9 0 2", "5 Saga 1 9 9 0 -"});
  game.gameConfigsFrb.show_facebook_login = false;
  game.configs.EnableABEventSaga = true;
  player.PlayCount = 7;
  for (const int id : {2, 3, 4}) player.AddDefaultSong(id);
  EXPECT_THAT(Visits(5), testing::Each(""));
  EXPECT_EQ(Record().trackingPopup.at(0).LifetimeCount, 1);
  EXPECT_EQ(Record().trackingPopup.at(1).LifetimeCount, 2);

  DailyPopupController::Instance()->ShowWithType(DailyPopupType::QUEST);
  DailyPopupController::Instance()->ShowWithType(DailyPopupType::REWARD);
  // The second request comes right behind the first and must not cover the quest dialog.
  host.Advance(1);
  EXPECT_EQ(manager.TopDialog()->ClassName(), "UIDailyQuestPopup");
}

TEST_F(PopupTest, AFloatingButtonOpensItsDialogAndKeepsItsPlace) {
  Ref<Node> plane = Templates::Instantiate("Progression/FloatingButtons", manager.screenRoot);
  ui.Tap("DailyQuestButton");
  ui.Tap("Close");
  EXPECT_THAT(test::EventNames(), testing::IsSupersetOf({"dailyquest_click", "dailyquest_open", "dailyquest_close"}));
  Settle();

  const Vec2 start = ui.Find("DailyRewardButton")->WorldPosition();
  ui.Swipe("DailyRewardButton", {-400, -600});
  host.Advance(0.5f);
  // The buttons made after Destroy() must come up at this height, so the place has to outlive the
  // node.
  const Vec2 place = ui.Find("DailyRewardButton")->WorldPosition();
  EXPECT_LT(place.y, start.y - 300);
  plane->Destroy();
  Templates::Instantiate("Progression/FloatingButtons", manager.screenRoot);
  host.Step(2);
  EXPECT_NEAR(ui.Find("DailyRewardButton")->WorldPosition().y, place.y, 0.1);
  ui.Tap("DailyRewardButton");
  EXPECT_TRUE(ui.WaitFor("Daily rewards"));
}

}  // namespace
}  // namespace tessaly::progression
