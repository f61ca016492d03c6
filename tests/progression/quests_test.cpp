/*
 * Takes a day's ladder of quests from locked to running, finished and claimed, and checks what is
 * counted, paid, shown and stored on the way. Tests use the shipped Wednesday quests, with ids 31
 * to 34, or load a ladder of their own. Reports and GMResetDailyQuest() move the running quest on,
 * and OnClaim() or the Claim button pays for a finished one. Restart() drops what is in memory, so
 * the next use has to read the QuestService file. The later tests drive the card and the dialog,
 * which show the state of that same service.
 */
#include "platform/device/device_driver.h"
#include "platform/storage/disk_faults.h"
#include "platform/storage/preferences.h"
#include "progression/cards/song_model.h"
#include "progression/progression_fixture.h"
#include "progression/quests/ui_daily_quest_popup.h"

namespace tessaly::progression {
namespace {

using enum DAILYQUEST_PARAM;
using enum DailyQuestStatus;

class QuestTest : public ProgressionTest {
 protected:
  std::vector<DailyQuestStatus> Statuses() {
    std::vector<DailyQuestStatus> statuses;
    for (const QuestElementModel& quest : quests.GetDailyQuest().quest_data) statuses.push_back(quest.status);
    return statuses;
  }

  // Assigns a blank service over the old one. The object stays where it is, so the fixture's
  // reference remains good.
  void Restart() { quests = {}; }
  void ShowCard() { Templates::Instantiate("Rows/QuestItemModel", manager.screenRoot); }
  /// The quests' titles are written as the dialog opens.
  void Reopen() {
    manager.HideDialog<UIDailyQuestPopup>();
    Settle();
    Open<UIDailyQuestPopup>();
  }
};

TEST_F(QuestTest, EachKindOfQuestCountsInItsOwnWay) {
  UseQuests({"1 score 10 compare 0 0 -", "2 SCORE 10 ADD 1 0 -", "3 SCORE 10 GREATER_OR_EQUAL 2 0 -"});
  // Quest 1 keeps the best report: 6, then 4 leaves 6, then 10 finishes it. Quest 2 adds up, 6 and
  // 6 giving 12, with no cap at its goal of 10. Quest 3 ignores 9, which is below the goal, and
  // takes 11.
  const std::pair<int, int> reportsAndValues[] = {{6, 6}, {4, 6}, {10, 10}, {6, 6}, {6, 12}, {9, 0}, {11, 11}};
  for (const auto& [report, value] : reportsAndValues) {
    // Fetched before the report, because a report that finishes the quest makes the next one
    // current.
    const QuestElementModel* quest = quests.GetCurrentQuest();
    // The second SCORE entry must not count: the first one that matches the quest's parameter
    // wins, and COMBO does not match.
    quests.ReportDailyQuest({{COMBO, 99}, {SCORE, report}, {SCORE, 99}}, true);
    EXPECT_EQ(quest->value, value) << "after " << report;
  }
  EXPECT_EQ(quests.GetQuestStatus(), Finished);
  EXPECT_EQ(quests.GetCurrentQuest()->id, 3);
}

TEST_F(QuestTest, TheLadderOpensStepByStepAndOneQuestASong) {
  UseQuests({"3 SCORE 1 ADD 1 0 -", "1 SCORE 1 ADD 0 0 -", "2 SCORE 1 ADD 0 0 -", "4 SCORE 1 ADD 3 0 -"});
  quests.ReportDailyQuest({{SCORE, 1}}, false);
  // With false, a second report in the same song changes nothing until SetSongToPlay() begins
  // another.
  quests.ReportDailyQuest({{SCORE, 1}}, false);
  EXPECT_THAT(Statuses(), ElementsAre(Finished, Running, Lock, Lock));
  game.SetSongToPlay(nullptr, "", state::GAME_PLAY_MODE::NORMAL, SONG_DIFFICULTY::EASY);
  quests.ReportDailyQuest({{SCORE, 1}}, false);
  EXPECT_THAT(Statuses(), ElementsAre(Finished, Finished, Running, Lock));
  // Goes to the day directly, past the limit of one quest a song, and finishes the quest of step
  // 1. The last quest waits for step 3, so it stays locked.
  EXPECT_TRUE(quests.GetDailyQuest().SetValueData(SCORE, 1));
  EXPECT_EQ(quests.GetCurrentQuest(), nullptr) << "No step 2 leads on to step 3";
}

TEST_F(QuestTest, ProgressSurvivesARestartButNotMidnight) {
  // Each call finishes the running quest and opens the next, so two calls leave 31 and 32 ready to
  // claim.
  quests.GMResetDailyQuest();
  quests.GMResetDailyQuest();
  EXPECT_TRUE(quests.OnClaim(31));
  Restart();
  EXPECT_THAT(Statuses(), ElementsAre(Claimed, Finished, Running, Lock));
  // Refused because 31 is claimed already, 33 is still running, 34 is locked and 99 does not
  // exist. 32 could be claimed, and is left for the check after midnight.
  for (const int id : {31, 33, 34, 99}) EXPECT_FALSE(quests.OnClaim(id)) << id;

  SetClock(13, 0);
  EXPECT_FALSE(quests.OnClaim(32));
  EXPECT_EQ(quests.GetDailyQuest().day_of_week, "THURSDAY");
  EXPECT_THAT(Statuses(), ElementsAre(Running, Lock, Lock, Lock));

  folder.Write("QuestService", "{broken");
  Restart();
  EXPECT_THAT(Statuses(), ElementsAre(Running, Lock, Lock, Lock));
  EXPECT_EQ(log.TakeErrors("Super Bug DailyMission decode"), 1);
}

TEST_F(QuestTest, ADamagedFileCostsAtMostTheLastSave) {
  using test::Damage;
  quests.GMResetDailyQuest();
  quests.GMResetDailyQuest();
  EXPECT_TRUE(quests.OnClaim(31));
  const std::filesystem::path file = folder.Path() / "QuestService";
  const std::pair<Damage, const char*> damages[] = {{Damage::Cut, ".damaged"}, {Damage::Flipped, ".damaged-2"}};
  for (const auto& [damage, aside] : damages) {
    // The second round damages the file that the first recovery left behind, so recovering must
    // also put a good file back. The damaged text is kept aside under a new number and does not
    // overwrite an earlier one.
    const std::string damaged = test::DamageFile(file, damage);
    Restart();
    EXPECT_THAT(Statuses(), ElementsAre(Claimed, Finished, Running, Lock)) << aside;
    EXPECT_EQ(ReadTextFile(file.string() + aside), damaged);
  }

  const std::string damaged = test::DamageFile(file, Damage::Flipped);
  const std::string damagedCopy = test::DamageFile(file.string() + ".backup", Damage::Cut);
  Restart();
  EXPECT_THAT(Statuses(), ElementsAre(Running, Lock, Lock, Lock));
  EXPECT_EQ(ReadTextFile(file.string() + ".damaged-3"), damaged);
  EXPECT_EQ(ReadTextFile(file.string() + ".backup.damaged"), damagedCopy);
  EXPECT_TRUE(log.Saw("its last good copy could not be read either"));
  // One error for each damaged file: two from the loop, then one for the file and one for its
  // copy.
  EXPECT_EQ(log.TakeErrors("Super Bug DailyMission decode"), 4);
}

TEST_F(QuestTest, ValidJsonThatHoldsNoQuestStateIsDamageToo) {
  quests.GMResetDailyQuest();
  EXPECT_TRUE(quests.OnClaim(31));
  const std::filesystem::path file = folder.Path() / "QuestService";
  // The same empty object, once in the encoded form and once as plain text. Neither may be taken
  // for a new day, which would lose the claim of quest 31.
  const std::pair<std::string, const char*> spoils[] = {{core::FileUtilities::EncodeData("{}"), ".damaged"},
                                                        {"{}", ".damaged-2"}};
  for (const auto& [text, aside] : spoils) {
    folder.Write("QuestService", text);
    Restart();
    EXPECT_THAT(Statuses(), ElementsAre(Claimed, Running, Lock, Lock)) << aside;
    EXPECT_EQ(ReadTextFile(file.string() + aside), text);
    EXPECT_TRUE(log.Saw("its last good copy was loaded in its place")) << aside;
    EXPECT_EQ(log.TakeErrors("Super Bug DailyMission decode"), 1) << aside;
  }
}

TEST_F(QuestTest, AWriteThatFailedIsTriedAgainAtTheNextUse) {
  // Builds the day while the disk still works, so the write that fails is the one for the finished
  // quest.
  quests.GetDailyQuest();
  {
    const DiskFaults fullDisk = DiskFaults::FullDisk();
    quests.GMResetDailyQuest();
  }
  log.TakeErrors("");
  // Asking for the day is enough to repeat the save. Without it, Restart() would drop the finished
  // quest along with the memory.
  quests.GetDailyQuest();
  Restart();
  EXPECT_THAT(Statuses(), ElementsAre(Finished, Running, Lock, Lock));
}

TEST_F(QuestTest, SongsHandedOutAreRememberedForAWeek) {
  JoinQuestSongTest();
  UseQuests({"1 STAR_QUEST 1 ADD 0 1 5", "2 STAR_QUEST 1 ADD 1 1 5", "3 STAR_QUEST 1 ADD 2 1 x"});
  // Today is 2096 here. A list from 2095 is kept and gains song 5, while one from 2088 is eight
  // days old and starts over. Entries that are no number, such as x, are dropped. In the last case
  // 5 is on the list already, so nothing is written, not even the day.
  const std::pair<const char*, const char*> cases[] = {
      {"2095|7:x", "2096|7:5"}, {"2088|7", "2096|5"}, {"2095", "2096|5"}, {"2095|5", "2095|5"}};
  for (const auto& [before, after] : cases) {
    Preferences::SetString("SONGS_DAILY_QUEST", before);
    // Both, since a copy beside a missing file is loaded in its place.
    for (const char* file : {"QuestService", "QuestService.backup"}) core::FileUtilities::DeleteFile(file);
    Restart();
    const auto& day = quests.GetDailyQuest().quest_data;
    // The pool of the first two quests holds just song 5, so both get it although it was handed
    // out before. The pool "x" yields no song, which shows as 0.
    EXPECT_THAT((std::array{day[0].songId, day[1].songId, day[2].songId}), ElementsAre(5, 5, 0));
    EXPECT_EQ(Preferences::GetString("SONGS_DAILY_QUEST"), after);
  }
}

TEST_F(QuestTest, AClaimPaysOnceAndALevelReachedIsCelebrated) {
  quests.GMResetDailyQuest();
  quests.GMResetDailyQuest();
  quests.ReportDailyQuest({{HIT_PERFECT, 25}}, true);
  ShowCard();
  EXPECT_EQ(ui.TextOf("Badge"), "2");
  EXPECT_EQ(ui.TextOf("Count"), "25/40");
  ui.Tap("QuestItemModel");
  Settle();

  // Taken before the tap, because afterwards "Claim" would find the row of the second quest.
  const Ref<QuestItemsModule> first = ui.Find("Claim")->GetInParents<QuestItemsModule>();
  ui.Tap("Claim");
  // Calls the row directly while the first claim is under way, so the check does not depend on the
  // button being gone. A second payment would show in the 12 diamonds below, which are 10 from the
  // start and 2 from this quest.
  first->ClaimQuest();
  host.Advance(0.3f);
  EXPECT_EQ(Record().ruby, 12);
  EXPECT_EQ(Record().exp_next_level, 10);
  EXPECT_TRUE(ui.Sees("Claimed"));
  EXPECT_EQ(ui.TextOf("Badge"), "1");
  EXPECT_THAT(TextFaultsInEveryLanguage([&] { Reopen(); }), IsEmpty());

  ui.Tap("Claim");
  ui.Tap("Collect");
  Settle();
  EXPECT_FALSE(manager.TopDialog());
  // The second quest pays 3 and lifts the player a level, which adds 5 diamonds and 60 coins.
  EXPECT_EQ(Record().ruby, 12 + 3 + 5);
  EXPECT_EQ(Record().coin, 60);
}

TEST_F(QuestTest, TheOpenDialogNoticesAHeadset) {
  UseQuests({"1 HEADPHONE 1 ADD 0 0 -"});
  Open<UIDailyQuestPopup>();
  ScriptedDevice::Current().headset = true;
  // The headset was put in after the dialog opened, so the quest is not finished until the dialog
  // looks again.
  EXPECT_FALSE(ui.Sees("Claim"));
  EXPECT_TRUE(ui.WaitFor("Claim", 2.6f));
}

TEST_F(QuestTest, TheCardWatchesForAHeadsetOnceAndOnlyWhileTheQuestRuns) {
  UseQuests({"1 HEADPHONE 1 ADD 0 0 -"});
  ShowCard();
  ScriptedDevice::Current().headset = true;
  host.Advance(3);
  EXPECT_EQ(ui.TextOf("Count"), "1/1");

  // A watch that went on would report to the next day's quest.
  quests.GetDailyQuest().quest_data[0] = {.id = 1};
  host.Advance(3);
  EXPECT_THAT(Statuses(), ElementsAre(Running));
}

TEST_F(QuestTest, QuestsWithoutARowOrASongAreLeftOut) {
  UseQuests({"1 SCORE 1 ADD 0 0 -", "2 SCORE 0 ADD 1 0 -", "3 SCORE 1 ADD 2 1 -"});
  // Builds the day while quest 1 still has its row. The next table lacks that row, but the day
  // keeps the quest.
  quests.Init();
  UseQuests({"2 SCORE 0 ADD 1 0 -", "3 SCORE 1 ADD 2 1 -"});
  HomeSongRow = [](int) { return nullptr; };
  ShowCard();
  Open<UIDailyQuestPopup>();
  // Once for the card and once for the dialog.
  EXPECT_EQ(log.TakeErrors("ConfigDailyQuestItem is null with ID: 1"), 2);
  EXPECT_EQ(log.TakeErrors("no song for a quest"), 1);
  EXPECT_TRUE(ui.Sees("Quest2"));
  EXPECT_FALSE(ui.Sees("Quest3"));
}

TEST_F(QuestTest, ALockedSongRowTakesItsColourAndLeavesItsRewardWhereItWas) {
  const Ref<Node> row = Templates::Instantiate("Rows/QuestItemsSongModel", manager.screenRoot);
  const auto model = std::make_shared<QuestItemsSongModel>();
  row->Get<QuestItemsSongModule>()->SetDataInstance(model);
  const Ref<Node> reward = row->Find("QuestReward");
  const auto show = [&](DailyQuestStatus status) {
    model->Set(model->Status, status);
    host.Step();
    return std::pair(reward->place.position.y, std::lround(row->Get<Image>()->color.a * 255));
  };
  // Lock changes the colour but has no position of its own: the reward stays at -115 after
  // Finished and at -188 after Running. The order of these calls is therefore part of the test.
  EXPECT_EQ(show(Finished), std::pair(-115.0f, 0x66L));
  EXPECT_EQ(show(Lock), std::pair(-115.0f, 0x1AL));
  EXPECT_EQ(show(Running), std::pair(-188.0f, 0x66L));
  EXPECT_EQ(show(Lock), std::pair(-188.0f, 0x1AL));
}

TEST_F(QuestTest, AQuestSongIsBoughtAndThenPlayed) {
  UseQuests({"1 SCORE 1 ADD 0 1 -", "2 STAR_QUEST 1 ADD 1 1 -", "3 STAR_QUEST 1 ADD 2 1 -"});
  quests.GMResetDailyQuest();
  HomeSongRow = [](int) {
    auto row = std::make_shared<SongModel>();
    row->SongId = 13;
    row->SongName = "Turkish March";
    row->CategoryName = "turkish_march";
    row->IsDiamond = true;
    row->PriceDiamond = 20;
    return row;
  };
  Open<UIDailyQuestPopup>();
  EXPECT_THAT(TextFaultsInEveryLanguage([&] { Reopen(); }), IsEmpty());
  ui.Tap("ForDiamonds");
  ui.Tap("Yes");
  // The player starts with 10 diamonds and the song costs 20, so the offer is declined. The 10
  // added next make up the price exactly and leave 0.
  EXPECT_TRUE(player.CheckSongIsLock(13));

  player.AddRuby(10);
  ui.Tap("ForDiamonds");
  EXPECT_EQ(Record().ruby, 0);
  EXPECT_FALSE(player.CheckSongIsLock(13));
  // Buying unlocks the song but does not start it; that takes PlaySong().
  EXPECT_FALSE(Session().song);
  ui.Find("Play")->GetInParents<QuestItemsSongModule>()->PlaySong();
  ExpectStarted(13, "quest", SONG_DIFFICULTY::MEDIUM);
  EXPECT_TRUE(Session().questSong);
}

}  // namespace
}  // namespace tessaly::progression
