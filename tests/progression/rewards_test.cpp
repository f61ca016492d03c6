/*
 * Drives the daily reward calendar and the level gifts through taps on their real views, then
 * reads the result back from the player's record. The calendar tests set the clock and reopen the
 * dialog, since a day can be taken or counted as it opens. The gift tests bind one cell to one
 * model after another, as a scrolling list would, and change the level through the record. Most
 * steps build on the state left by the step before, so their order within a test matters.
 */
#include "platform/services/ad_mediation.h"
#include "progression/cards/song_actions.h"
#include "progression/progression_fixture.h"
#include "progression/rewards/reward_with_level_module.h"
#include "progression/rewards/ui_daily_reward.h"

namespace tessaly::progression {
namespace {

class CalendarTest : public ProgressionTest {
 protected:
  // The dialog on top is hidden and settled first, so the new one reads the clock and the record
  // afresh.
  void Reopen() {
    if (manager.TopDialog()) manager.TopDialog()->HideMe();
    Settle();
    Open<UIDailyReward>();
  }
  /// As if the last claim was made today.
  void SetClaimed(int days, bool isLoop) { Record().dailyRewardTracking = {DateTime::Now().Ticks(), days, isLoop}; }
  static int Claimed() { return Record().dailyRewardTracking.currentClaimed; }
};

TEST_F(CalendarTest, ADayIsClaimedOnceAndTheNextOpensAfterMidnight) {
  // Ten seconds before midnight, so the countdown is still expected to read 00:00:10 a quarter of
  // a second after the claim.
  SetClock(12, 23, 59, 50);
  Reopen();
  // Held from before the claim, because afterwards the button can no longer be found by name to be
  // tapped again.
  const Ref<Node> claim = ui.Find("Today")->GetInParents<DailyRewardModule>()->GetNode().Find("Claim");
  ui.Tap("Claim");
  // The day pays no second time because its button has gone, not because the claim looks again.
  EXPECT_FALSE(ui.CanTap("Claim"));
  ui.Tap(*claim);
  host.Advance(0.25f);
  EXPECT_EQ(SavedRecord().coin, 100);
  EXPECT_EQ(test::EventParameters("DailyReward_Claim"), R"({"day":"1"})");
  EXPECT_EQ(ui.TextOf("Countdown"), "00:00:10");
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  // 0.25 + 9 seconds after 23:59:50 is 23:59:59.25, still the same day. The 3 seconds further down
  // lead past midnight.
  host.Advance(9);
  EXPECT_FALSE(ui.CanTap("Claim"));

  host.Advance(3);
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  ui.Tap("Claim");
  EXPECT_FALSE(SavedRecord().song_data.at(11)->isLock);
  EXPECT_EQ(SavedRecord().dailyRewardTracking.currentClaimed, 2);
  Reopen();
  EXPECT_FALSE(ui.CanTap("Claim"));

  // The click is told before the new session opens, so with the mode and play type of the last one.
  Session().playType = "replay";
  // The old play type was set to "replay" above, so the event and the session can be told apart:
  // the event must carry the old value, the session the new one.
  ui.Find("DailyRewardSongModel/Play")->GetInParents<DailyRewardSongModule>()->OnClickPlayButtonClick();
  EXPECT_EQ(Session().itemSource, "daily_reward");
  EXPECT_EQ(Session().playType, "not_replay");
  EXPECT_THAT(test::EventParameters("song_click"), testing::HasSubstr(R"("ep_song_play_type":"replay")"));
}

TEST_F(CalendarTest, AnOwnedSongIsPassedOverInTheFirstCycleAndPaysInLaterOnes) {
  player.SetUnlockSong(*FindSong(11));
  player.SetUnlockSong(*FindSong(20));
  SetClaimed(6, false);
  Reopen();
  // Opening was enough: the count went from 6 to 7 without a tap, because the song of that day is
  // already owned.
  EXPECT_EQ(Claimed(), 7);

  SetClock(13, 9);
  Reopen();
  ui.Tap("Claim");
  EXPECT_TRUE(Record().dailyRewardTracking.isLoop);
  // Day two's song, 11, is owned too. Passing it over here would raise the count from 1 to 2
  // before its day has come.
  Reopen();
  EXPECT_EQ(Claimed(), 1) << "Looking during the countdown must not cost the next day";

  SetClock(14, 9);
  Reopen();
  ui.Tap("Claim");
  // In a later cycle the owned song is not passed over: the day can be claimed and pays 15 rubies.
  EXPECT_EQ(Record().ruby, 15);
}

TEST_F(CalendarTest, ADayWhoseSongIsGoneStillCounts) {
  // The columns are day, diamond, coin and song, so this day offers nothing but song 999, which
  // the game does not have.
  LoadRows(*game.dailyReward, {"1 0 0 999"});
  Reopen();
  ui.Tap("Claim");
  EXPECT_EQ(Claimed(), 1);
  EXPECT_FALSE(player.GetPlayerSongData(999));
}

TEST_F(CalendarTest, EmptyCellsOfTheCalendarAndTheQuestTablesTakeTheirDefaults) {
  // A dash is an empty cell. Diamond and song become 0, while the 7 beside them must stay in the
  // coin column.
  LoadRows(*game.dailyReward, {"1 - 7 -"});
  const auto day = game.dailyReward->FindRecordByIndex("day", 1);
  EXPECT_EQ(std::tuple(day->diamond, day->coin, day->songId), std::tuple(0, 7, 0));
  LoadRows(*game.configDailyQuest, {"WEDNESDAY 1 Quest1 SCORE 1 ADD NUMBER 4 15 0 - - -"});
  const auto quest = game.configDailyQuest->GetQuestItemById(1);
  // The defaults differ by field: the description index falls back to -1, the item type to 0.
  EXPECT_EQ(std::pair(quest->descriptionLocalize, quest->typeItem), std::pair(-1, 0));
}

class GiftTest : public ProgressionTest {
 protected:
  // Does the list's part: fills a model from the level's row and binds it to the cell. The model
  // is returned so that a test can follow a gift after the cell has moved on to another.
  std::shared_ptr<RewardWithLevelModel> Show(int level) {
    const auto row = game.config_level_reward->GetLevelRewardByLevel(level);
    auto model = std::make_shared<RewardWithLevelModel>();
    model->Level = level;
    model->Coin = row->coin;
    model->Diamond = row->diamond;
    cell->SetDataInstance(model);
    host.Step();
    return model;
  }

  // The level is written straight into the record, so the change is announced by hand for the
  // views that listen.
  void Reach(int level) {
    Record().level = level;
    core::MessageBus::Annouce(core::MessageBusType::UserDataChanged);
    host.Step(2);
  }

  Ref<RewardWithLevelModule> cell =
      Templates::Instantiate("Rows/RewardWithLevelModel", manager.screenRoot)->Get<RewardWithLevelModule>();
};

TEST_F(GiftTest, AGiftOpensAtItsLevelAndIsPaidForAWholeVideo) {
  const auto gift = Show(2);
  ui.Tap("Gift at level 2");
  EXPECT_FALSE(ui.Sees("Open"));
  Reach(4);
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  // At level 4 the gifts of levels 2 and 4 are both open and unclaimed. Claiming the first brings
  // this down to 1 at the end of the test.
  EXPECT_EQ(game.config_level_reward->GetTotalRewardUnlocked(4), 2);

  AdMediation::Instance().behaviour = AdBehaviour::Cancels;
  ui.Tap("WithVideo");
  host.Advance(10);
  log.TakeErrors("Ads - Video");
  EXPECT_EQ(Record().coin, 0);

  AdMediation::Instance().behaviour = {};
  ui.Tap("WithVideo");
  Show(4);  // The list gives the cell to another gift while the video runs.
  WatchVideo();
  // The payment belongs to the gift whose video was started, level 2, although the cell shows
  // level 4 by now.
  EXPECT_THAT(Record().level_reward_claimed, ElementsAre(2));
  EXPECT_EQ(Record().coin, 100);
  EXPECT_EQ(Record().ruby, 15);
  EXPECT_EQ(gift->Status, int(RewardLevelState::Claimed));
  EXPECT_TRUE(ui.CanTap("WithVideo"));
  EXPECT_EQ(game.config_level_reward->GetTotalRewardUnlocked(4), 1);
}

TEST_F(GiftTest, AViewHandedFromAnOpenGiftToALockedOneLosesItsBadge) {
  // Level 3 lies between the two gifts: the one at 2 is open, the one at 4 still locked.
  Reach(3);
  Show(2);
  EXPECT_TRUE(ui.Sees("Gift/Badge"));
  Show(4);
  EXPECT_FALSE(ui.Sees("Gift/Badge"));
  EXPECT_FALSE(ui.Sees("Open"));
}

TEST_F(GiftTest, ASecondTapOnTheCellDuringTheClaimPaysNothing) {
  Reach(2);
  // Without the video the claim starts at the tap itself.
  cell->watchAd = false;
  Show(2);
  const Ref<Node> open = ui.Find("Open");
  ui.Tap("Open");
  EXPECT_FALSE(ui.CanTap("Open"));
  // The button has gone, but the cell under it still takes the tap.
  ui.Tap(*open);
  host.Advance(0.2f);
  EXPECT_EQ(Record().coin, 100);
  EXPECT_TRUE(ui.Sees("Level 2 gift opened"));
}

}  // namespace
}  // namespace tessaly::progression
