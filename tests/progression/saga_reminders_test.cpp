/*
 * Follows the saga reminders through one player's story: signing in, a later visit, a click on the
 * game, and a damaged setting. CheckNotificationReminderSaga writes its plan into the pending map
 * of the notification console, and Plan() runs it and lists that map. Reminders stay in the map
 * between calls, so each expectation depends on the steps before it unless the map is emptied.
 */
#include "progression/popups/saga_reminders.h"

#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "platform/storage/preferences.h"
#include "progression/progression_fixture.h"
#include "telemetry/notifications/notification_console.h"

namespace tessaly::progression {
namespace {

class SagaReminderTest : public ProgressionTest {
 protected:
  // The friend list holds the player as well, under the same id as the record. Plan() expects each
  // text to begin with Clara, so the player must not be picked as the friend.
  SagaReminderTest() {
    game.configs.EnableABEventSaga = true;
    game.configs.ListDataReminder = {1, 19, 60, 2, 1, 20, 3, 2, 21};
    Record().facebook_id = "me";
    account::OnlineService::Instance()->ListFriend = {{.id = "me", .name = "Me"}, {.id = "you", .name = "Clara"}};
  }
  /// Process-wide: a click that a test made is no click of the next one's.
  ~SagaReminderTest() override { state::GameManager::IsSagaGameClick = false; }

  // A failed ASSERT leaves just this helper, and the calling test runs on.
  void SignIn() {
    account::FacebookManager::Instance()->Init();
    host.Step(3);
    SocialSdk::Instance().LogIn({}, {});
    ASSERT_TRUE(ui.WaitFor("NameField"));
    ui.Type("NameField", "Robert");
    ui.Type("PasswordField", "open sesame");
    ui.Tap("Create");
    ASSERT_TRUE(host.StepUntil([] { return SocialSdk::Instance().IsLoggedIn(); }));
  }

  /// Each reminder held afterwards, as "id day hour".
  std::vector<std::string> Plan() {
    // Listing also plans: each call may add or move reminders in the held map.
    CheckNotificationReminderSaga();
    std::vector<std::string> plan;
    for (const auto& [id, pending] : held) {
      plan.push_back(fmt::format("{} {}", id, pending.notification.time_push.Format("d H")));
      EXPECT_THAT(pending.notification.content, testing::StartsWith("Clara"));
    }
    // Sorted as text, so the expectations do not depend on the map's order.
    std::ranges::sort(plan);
    return plan;
  }

  // A reference, so assigning {} to it empties the console's own map.
  OrderedMap<int, telemetry::PendingNotification>& held = telemetry::NotificationConsole::Instance()->PendingNotify;
};

TEST_F(SagaReminderTest, RemindersFollowWhatThePlayerDoes) {
  EXPECT_THAT(Plan(), IsEmpty());
  SignIn();
  EXPECT_THAT(Plan(), ElementsAre("10 13 19", "12 15 21"));

  SetClock(18, 12);
  Preferences::SetString("PREF_LAST_TIME_OPEN_SAGA", "2025-03-17");
  EXPECT_THAT(Plan(), ElementsAre("10 13 19", "12 18 21")) << "A later visit puts the follow-up off";

  held[10].isDelived = true;
  state::GameManager::IsSagaGameClick = true;
  // Once reminder 10 counts as delivered and the game was clicked, reminder 11 joins the plan.
  EXPECT_THAT(Plan(), Contains("11 20 20"));
  // The first letter is left out so that the text matches with a capital or a small one.
  EXPECT_EQ(log.TakeErrors("otification is"), 2);

  held = {};
  // With the map emptied, planning starts from the clock, the 18th: the first reminder falls on
  // the 19th, the other two days later.
  EXPECT_THAT(Plan(), ElementsAre("10 19 19", "12 21 21"));

  held = {};
  // Eight numbers no longer divide into groups of three, and then nothing at all is planned.
  game.configs.ListDataReminder.pop_back();
  EXPECT_THAT(Plan(), IsEmpty());
}

}  // namespace
}  // namespace tessaly::progression
