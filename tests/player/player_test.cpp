/*
 * Checks the player's record from loading through changes to saving on disk and in the cloud, with
 * the service running on a real engine host and a temporary folder. Record() is the live copy in
 * memory, while Saved() reads the file again, so comparing the two shows what has been written.
 * Crash tests run each session in its own process and then start again on the same folder. Disk
 * faults and a cloud that answers on demand stand in for the outside world.
 */
#include <unistd.h>

#include "core/files/file_utilities.h"
#include "platform/storage/disk_faults.h"
#include "platform/storage/files.h"
#include "platform/time/date_time.h"
#include "player/config_user_level.h"
#include "player/player_data_service.h"
#include "player/song_reports.h"
#include "songs/catalog/song_data_model.h"
#include "state/game_manager.h"
#include "support/engine_test.h"

namespace tessaly::player {
namespace {

using core::FileUtilities;
using testing::ElementsAre;
using testing::HasSubstr;

// Installs a table of three levels and then starts the service. The table has to be there first,
// because loading corrects a record's level against it. Level 1 needs 100 points and level 2 needs
// 200; reaching level 2 pays 50 coins and 5 rubies.
Ref<PlayerDataService> StartService() {
  auto& table = state::GameManager::Instance()->configUserLevel = std::make_shared<ConfigUserLevel>();
  table->LoadFromString("header\n1\t0\t100\t0\t0\t\n2\t100\t200\t50\t5\t\n3\t300\t500\t0\t0\t\n");
  PlayerDataService::Instance()->Init();
  return PlayerDataService::Instance();
}

// Goes through the file instead of the live record, and decodes an empty text when there is no
// file.
std::string SavedText() { return FileUtilities::DecodeData(FileUtilities::LoadText("playerprofile").value_or("")); }
PlayerDataModel Saved() { return FromJson<PlayerDataModel>(SavedText()); }

// A signed-in cloud that notes the coins of each upload and keeps the callback unanswered, so a
// test decides when, how often and with what the server replies.
struct HeldCloud : CloudSave {
  bool IsSignedIn() const override { return true; }
  void UpdateUserData(const ValueMap& parameters, Callback<const ValueMap&> onReply) override {
    sentCoins.push_back(FromJson<PlayerDataModel>(parameters.at("user_data_raw").ToText()).coin);
    reply = onReply;
  }

  std::vector<int> sentCoins;
  Callback<const ValueMap&> reply;
};

using PlayerTest = test::EngineTest;

TEST_F(PlayerTest, ANewPlayerIsSavedInTheCloudsFormat) {
  StartService();
  EXPECT_THAT(SavedText(), testing::StartsWith(R"({"index_update":1,"localUser":null,)"));
  // Songs are written as a list of Key and Value pairs but freeDiamond as a plain object. A new
  // player owns song 1, and its score of -1 differs from a played score of zero.
  EXPECT_THAT(SavedText(), HasSubstr(R"("level":1,"exp_next_level":0,"life":10,"coin":0,"total_ruby":10,"song_data":[)"
                                     R"({"Key":1,"Value":{"id":1,"star":0,"crown":0,"score":-1,"isFavourite":false,)"
                                     R"("isTrial":false,"isLock":false,"difficultyStar":[0,0,0,0]}}],)"
                                     R"("freeDiamond":{"SongList":0,"Social":0,"Result":0})"));
}

TEST_F(PlayerTest, AnOddRecordIsRepairedAsItLoads) {
  // Written as plain JSON, which loads as well as the enciphered form the service itself saves.
  folder.Write("playerprofile", R"({"level":30,"coin":7,"usedInstruments":[],)"
                                R"("song_data":[{"Key":4,"Value":{"id":4,"difficultyStar":[2]}},)"
                                R"({"Key":5,"Value":{"difficultyStar":null}},{"Key":6,"Value":null}]})");
  const auto service = StartService();
  // Level 30 is beyond the table, so it drops to the last level, 3, with that level's full 500
  // points.
  EXPECT_EQ(std::tuple(Record().coin, Record().level, Record().exp_next_level), std::tuple(7, 3, 500));
  // A short star list is padded to four entries; a null list or a null song adds no stars to the
  // total below.
  EXPECT_THAT(service->GetPlayerSongData(4)->difficultyStar, ElementsAre(2, 0, 0, 0));
  EXPECT_EQ(Record().GetTotalStars(), 2);
  EXPECT_TRUE(Record().CheckInstrumentIsNew(1)) << "an empty list stays empty";
  service->SetPlayerData(std::make_shared<PlayerDataModel>());
  EXPECT_EQ(Record().level, 1);
  EXPECT_FALSE(Record().CheckInstrumentIsNew(1)) << "a record without the list has used the first instrument";
}

TEST_F(PlayerTest, AnUnreadableRecordIsKeptUnderAnotherName) {
  folder.Write("playerprofile", "garbled");
  {
    // While renames fail, the unreadable file cannot be moved aside, and the new player's record
    // must then not overwrite it. The faults end with this block.
    const DiskFaults noRenames = DiskFaults::Failing(FileStep::Rename);
    StartService();
  }
  EXPECT_EQ(SavedText(), "garbled");
  // Passes the one-minute retry, which now can move the old file away and write the new record.
  host.Advance(61);
  EXPECT_EQ(ReadTextFile(folder.Path() / "playerprofile.damaged"), "garbled");
  EXPECT_EQ(Saved().level, 1);
  EXPECT_EQ(log.TakeErrors("Parse PlayerDataModel failed"), 1);
  log.TakeErrors("Input/output error");
}

// Tries each disk step twice, once failing with an error and once killing the process there, then
// starts again on what is left.
TEST(PlayerSave, AKillOrAFailureAtAnyStepLeavesTheOldRecordOrTheNew) {
  for (const bool kill : {false, true}) {
    for (const FileStep step :
         {FileStep::MakeFolder, FileStep::Create, FileStep::Write, FileStep::Sync, FileStep::Rename}) {
      const test::TempFolder folder;
      folder.Write("playerprofile", R"({"level":2,"coin":100})");
      test::InOwnProcess([&] {
        HeadlessHost host({folder.Path()});
        const auto service = StartService();
        service->SetPlayerCoinPlus(1);
        const DiskFaults faults([&](FileStep now, const std::filesystem::path&) {
          if (now == step && kill) _exit(0);
          return now == step ? EIO : 0;
        });
        service->ForceSave(false, true);
        // Leaves without running destructors, so the host's shutdown cannot save again and cover
        // up the failed attempt.
        _exit(0);
      });
      const HeadlessHost host({folder.Path()});
      StartService();
      // 100 is the old record and 101 the new one; a record that was lost would show the 0 coins
      // of a new player.
      EXPECT_THAT(Record().coin, testing::AnyOf(100, 101)) << int(step);
    }
  }
}

TEST(PlayerSave, AKillBeforeALevelIsPaidLeavesItPaidOnceAtTheNextStart) {
  // The moments of the kill: the level is reached but unpaid, paid in memory, or paid and written.
  enum Before { kDialog, kPaid, kPaidAndSaved };
  for (const Before before : {kDialog, kPaid, kPaidAndSaved}) {
    const test::TempFolder folder;
    test::InOwnProcess([&] {
      HeadlessHost host({folder.Path()});
      const auto service = StartService();
      // Returns the levels reached without paying them. No save is requested in the kDialog case,
      // so this call itself has to leave a trace on disk of what is owed.
      const std::vector<int> levels = service->SetPlayerExpPlus(100);
      if (before != kDialog) service->PayLevels(levels);
      if (before == kPaidAndSaved) service->ForceSave(false, true);
      _exit(0);
    });
    // The first start settles what is owed and the second must not pay again: 0 + 50 coins and 10
    // + 5 rubies both times.
    for (int start = 0; start < 2; ++start) {
      test::InOwnProcess([&] {
        HeadlessHost host({folder.Path()});
        StartService();
        EXPECT_EQ(std::tuple(Record().level, Record().coin, Record().ruby), std::tuple(2, 50, 15)) << before;
      });
    }
  }
}

TEST(PlayerSave, ADamagedRecordCostsAtMostTheLastSave) {
  using test::Damage;
  struct Case {
    Damage file;
    // Without a value the backup copy is left intact.
    std::optional<Damage> copy;
    std::tuple<int, int> levelAndCoins;  ///< What the next start finds: the last save, or a new player.
  };
  for (const Case& given : {Case{Damage::Cut, {}, {3, 12345}}, Case{Damage::Flipped, {}, {3, 12345}},
                            Case{Damage::Flipped, Damage::Cut, {1, 0}}}) {
    const test::TempFolder folder;
    test::InOwnProcess([&] {
      HeadlessHost host({folder.Path()});
      const auto service = StartService();
      Record().Set(Record().level, 3);
      service->SetPlayerCoinPlus(12345);
      service->ForceSave(false, false);
    });
    // The damaged bytes are remembered, so the end of the test can prove they were set aside
    // unchanged.
    const std::string damaged = test::DamageFile(folder.Path() / "playerprofile", given.file);
    const std::string damagedCopy =
        given.copy ? test::DamageFile(folder.Path() / "playerprofile.backup", *given.copy) : "";
    for (int start = 0; start < 2; ++start) {
      test::InOwnProcess([&] {
        // Declared before the host so that it also sees what is logged while the host starts and
        // the record loads.
        test::LogWatch log;
        HeadlessHost host({folder.Path()});
        StartService();
        EXPECT_EQ(std::tuple(Record().level, Record().coin), given.levelAndCoins) << int(given.file) << start;
        // The messages belong to the first start; the second only has to find the same values
        // again.
        if (start > 0) return;
        // One error for the record, and a second one when the copy turns out to be unreadable too.
        EXPECT_EQ(log.TakeErrors("Parse PlayerDataModel failed"), given.copy ? 2 : 1);
        EXPECT_TRUE(log.Saw(given.copy ? "its last good copy could not be read either"
                                       : "its last good copy was loaded in its place"));
      });
    }
    EXPECT_EQ(ReadTextFile(folder.Path() / "playerprofile.damaged"), damaged);
    if (given.copy) {
      EXPECT_EQ(ReadTextFile(folder.Path() / "playerprofile.backup.damaged"), damagedCopy);
    }
  }
}

/// Damage from outside that leaves no broken bytes: the record gone, a folder in its place, a record that cannot be
/// read, and an enciphered "{}".
TEST(PlayerSave, ARecordThatIsNoneStillCostsAtMostTheLastSave) {
  namespace fs = std::filesystem;
  enum Spoil { kMissing, kFolder, kUnreadable, kEmptyRecord };
  for (const Spoil spoil : {kMissing, kFolder, kUnreadable, kEmptyRecord}) {
    const test::TempFolder folder;
    const fs::path file = folder.Path() / "playerprofile";
    test::InOwnProcess([&] {
      HeadlessHost host({folder.Path()});
      const auto service = StartService();
      service->SetPlayerCoinPlus(12345);
      service->ForceSave(false, false);
    });
    if (spoil != kUnreadable) fs::remove(file);
    // The subfolder makes the folder non-empty, so it can be neither removed like an empty one nor
    // replaced by renaming a file over it.
    if (spoil == kFolder) fs::create_directories(file / "inside");
    for (int start = 0; start < 2; ++start) {
      test::InOwnProcess([&] {
        test::LogWatch log;
        std::optional<DiskFaults> refused;
        if (spoil == kUnreadable && start == 0) {
          // Refuses reads of the record alone, so the backup copy stays readable. Being limited to
          // the first start, it also shows that the second finds a sound record.
          refused.emplace(
              [&](FileStep step, const fs::path& path) { return step == FileStep::Read && path == file ? EACCES : 0; });
        }
        HeadlessHost host({folder.Path()});
        // An empty object parses without error, so this case shows that a successful parse alone
        // does not make a usable record.
        if (spoil == kEmptyRecord && start == 0) ReplaceFile(file, FileUtilities::EncodeData("{}"));
        StartService();
        EXPECT_EQ(Record().coin, 12345) << spoil << " at start " << start;
        // The copy is needed once: the first start has to put a good record back, or the second
        // would report the same again.
        EXPECT_EQ(log.Saw("its last good copy was loaded in its place"), start == 0) << spoil;
        log.TakeErrors("Parse PlayerDataModel failed");
      });
    }
    // When the record is simply missing there is nothing to set aside.
    EXPECT_EQ(fs::exists(folder.Path() / "playerprofile.damaged"), spoil != kMissing) << spoil;
  }
}

TEST_F(PlayerTest, AFullDiskIsReportedAndTheSaveTriedAgain) {
  const auto service = StartService();
  int reports = 0;
  FileUtilities::StorageFull().Add(service.Get(), [&] { ++reports; });
  service->SetPlayerCoinPlus(5);
  {
    const DiskFaults full = DiskFaults::FullDisk();
    service->ForceSave(false, true);
  }
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(log.TakeErrors("Cannot write"), 1);
  // The retry comes a minute after the failure: at 59.9 seconds the file still has the first
  // record with 0 coins, at 60.1 it has 5.
  host.Advance(59.9f);
  EXPECT_EQ(Saved().coin, 0);
  host.Advance(0.2f);
  EXPECT_EQ(Saved().coin, 5);
}

TEST_F(PlayerTest, ASongHoldsUpSavesUntilTheAppPauses) {
  const auto service = StartService();
  state::Session().IsGamePlaying = true;
  service->SetPlayerCoinPlus(5);
  // During a song even a forced save is put off, and so is the timed one a minute later; quitting
  // writes regardless.
  service->ForceSave(true, true);
  host.Advance(61);
  EXPECT_EQ(Saved().coin, 0);
  Engine::Current().Quit();
  EXPECT_EQ(Saved().coin, 5);
}

TEST_F(PlayerTest, NoChangeMissesTheCloudAndAReplyCountsTheRecordAsSent) {
  const auto service = StartService();
  // The service owns the cloud, and this reference stays valid only until another one is
  // installed.
  auto& cloud = static_cast<HeldCloud&>(*(PlayerDataService::cloud = std::make_unique<HeldCloud>()));
  service->SetPlayerCoinPlus(1);
  service->ForceSave(false, true);
  // A call that fails is never answered, and the record is not sent again without a change.
  host.Advance(61);
  EXPECT_THAT(cloud.sentCoins, ElementsAre(1));

  service->SetPlayerCoinPlus(1);
  // The version comes as text here and as a number below, and both are accepted. The second coin
  // is written along with it and, counted as sent, causes no further upload.
  cloud.reply(FromJson<ValueMap>(R"({"data":{"index_update":"7"}})"));
  EXPECT_EQ(std::pair(Saved().index_update, Saved().coin), std::pair(7, 2));
  host.Advance(61);
  EXPECT_THAT(cloud.sentCoins, ElementsAre(1));

  service->SetPlayerCoinPlus(1);
  state::Session().IsGamePlaying = true;
  // In the middle of a song the new version is not written, so the file keeps version 7 and 2
  // coins. Once the song is over, the timed save writes 8 and 3 together and uploads the change.
  cloud.reply(FromJson<ValueMap>(R"({"data":{"index_update":8}})"));
  EXPECT_EQ(std::pair(Saved().index_update, Saved().coin), std::pair(7, 2));
  state::Session().IsGamePlaying = false;
  host.Advance(61);
  EXPECT_EQ(std::pair(Saved().index_update, Saved().coin), std::pair(8, 3));
  EXPECT_THAT(cloud.sentCoins, ElementsAre(1, 3));

  // Neither data that is no object nor a negative version may change the record or mark it for
  // saving.
  cloud.reply(FromJson<ValueMap>(R"({"data":5})"));
  EXPECT_FALSE(service->IsCheckNeedSave());
  cloud.reply(FromJson<ValueMap>(R"({"data":{"index_update":-1}})"));
  EXPECT_EQ(Saved().index_update, 8);

  // The server's version goes to whichever record is live when the answer comes.
  service->SetPlayerData(std::make_shared<PlayerDataModel>());
  cloud.reply(FromJson<ValueMap>(R"({"data":{"index_update":9}})"));
  EXPECT_EQ(Saved().index_update, 9);
}

TEST_F(PlayerTest, CountersThatComeWithOtherChangesMarkNothingButAnOpenedTrialIsWritten) {
  const auto service = StartService();
  ASSERT_FALSE(service->IsCheckNeedSave());
  Record().countTotalContinue = 5;
  for (int game = 0; game < 3; ++game) service->PlusTotalGamePlay(1);
  // This counter and the games played change in memory without asking for a save; they are written
  // when something else does.
  service->PlusFreeDiamond();
  EXPECT_EQ(std::pair(Record().countTotalGamePlay, Record().freeDiamondCount), std::pair(3, 1));
  EXPECT_FALSE(service->IsCheckNeedSave());
  EXPECT_EQ(service->PushTotalContinue(), 6);
  EXPECT_TRUE(service->IsCheckNeedSave());

  // Writes the pending change first, so that what is on disk afterwards is due to the trial song
  // alone.
  service->ForceSave(false, false);
  service->SetLockTrialSong(9, false);
  service->ForceSave(false, true);
  EXPECT_FALSE(Saved().song_data.at(9)->isLock);
}

TEST_F(PlayerTest, APropertyMarksTheRecordAsItsGroupSays) {
  PlayerDataModel record;
  // Clears both marks, applies the change and tells whether it set them. Disk and cloud marks are
  // expected to go together.
  const auto marks = [&](const std::function<void()>& change) {
    record.IsNeedSave = record.IsNeedSaveCloud = false;
    change();
    EXPECT_EQ(record.IsNeedSave, record.IsNeedSaveCloud);
    return record.IsNeedSave;
  };
  EXPECT_TRUE(marks([&] { record.Coin(5); }));
  EXPECT_FALSE(marks([&] { record.Coin(5); })) << "no change";
  EXPECT_TRUE(marks([&] { record.IsRateUs(false); })) << "marked by every call";
  EXPECT_FALSE(marks([&] { record.CountTotalGamePlay(3); }));
  EXPECT_EQ(record.CountTotalGamePlay(), 3);

  record.last_time_disconnect = -4;
  record.elo_system = 0;
  record.device_sync_name.clear();
  // Reading an implausible stored value yields a corrected one without marking the record: -4
  // becomes 0, a rating of 0 the minimum, and an empty name the device's id.
  EXPECT_FALSE(marks([&] {
    EXPECT_EQ(std::tuple(record.LastTimeDisconnect(), record.Elo_system(), record.DeviceSyncName()),
              std::tuple(0, PlayerDataModel::kMinElo, record.device_id));
  }));
}

TEST_F(PlayerTest, ExperienceRaisesOneLevelAtATime) {
  const auto service = StartService();
  struct Case {
    int level, gain, newLevel, rest;
  };
  // Level 1 plus 250 points uses 100 and leaves 150. With 1000 the gain still buys one level, and
  // the rest is held at 180, short of the 200 that level 2 needs. The last level stops at 500.
  for (const Case c : {Case{1, 99, 1, 99},
                       {1, 250, 2, 150},
                       {1, 299, 2, 199},
                       {1, 300, 2, 0},
                       {1, 1000, 2, 180},
                       {2, 5000, 3, 500},
                       {3, 700, 3, 500}}) {
    Record().level = c.level;
    // The cases share one record, so each starts from its own level with no points.
    Record().exp_next_level = 0;
    EXPECT_EQ(service->SetPlayerExpPlus(c.gain).size(), size_t(c.newLevel - c.level));
    EXPECT_EQ(std::pair(Record().level, Record().exp_next_level), std::pair(c.newLevel, c.rest)) << c.gain;
  }
  service->SetPlayerLevelUpResult({2, 9});
  service->SetPlayerRubyPlus(-12);
  // Level 2 pays 50 coins and 5 rubies, and level 9, not in the table, pays nothing. Rubies are 10
  // + 5 - 12 = 3, while the total counts earnings and stays at 15. Just 50 coins also show that
  // the gains above paid nothing themselves.
  EXPECT_EQ(std::tuple(Record().coin, Record().ruby, Record().total_ruby), std::tuple(50, 3, 15));
}

TEST_F(PlayerTest, AResultKeepsTheBestAndSettlesATrial) {
  const auto service = StartService();
  songs::SongDataModel trial;
  trial.ID = 9;
  trial.isTrial = true;
  state::Session().difficulty = state::SONG_DIFFICULTY::HARD;
  service->SetUnlockSong(trial);
  // Two crowns lose the trial and the song is locked again. The second try earns three and keeps
  // it open, while the better score of 300 survives the 200.
  service->SetPlayerResult(9, {.CurrentScore = 300, .Star = 3, .Crown = 2});
  EXPECT_TRUE(service->CheckSongIsLock(9));
  service->SetUnlockSong(trial);
  service->SetPlayerResult(9, {.CurrentScore = 200, .Star = 3, .Crown = 3});
  // Stars go to the slot of the session's difficulty, the third one for HARD, and the song's own
  // star field stays 0.
  EXPECT_EQ(ToJson(*service->GetPlayerSongData(9)), R"({"id":9,"star":0,"crown":3,"score":300,"isFavourite":false,)"
                                                    R"("isTrial":false,"isLock":false,"difficultyStar":[0,0,3,0]})");
  EXPECT_EQ(std::pair(Record().GetTotalStars(), Record().GetTotalRanking()), std::pair(0, 30100));
}

TEST_F(PlayerTest, ARecordFromTheCloudInheritsNoLevelRewards) {
  const auto service = StartService();
  // Keeps the reached level as unpaid. If it outlived the change of record, quitting would pay the
  // 50 coins to the wrong one.
  service->cacheLvlRes = service->SetPlayerExpPlus(100);
  service->SetPlayerData(std::make_shared<PlayerDataModel>());
  EXPECT_TRUE(service->cacheLvlRes.empty());
  Engine::Current().Quit();
  EXPECT_EQ(Saved().coin, 0);
}

TEST_F(PlayerTest, BattlesAreCountedAndTheRatingKeepsItsFloor) {
  const auto service = StartService();
  service->AddEloSystem(30);
  EXPECT_EQ(service->GetEloSystem(), 130);
  service->MinusEloSystem(80);
  for (const bool isWin : {true, false, true}) service->AddWinLoseOnlineResult(isWin);
  // The rating went 100 + 30 = 130, then 130 - 80 = 50, which is lifted to the floor of 100.
  // Saved() shows that battle results reach the disk without a separate save.
  EXPECT_EQ(std::tuple(Saved().elo_system, Saved().online_win, service->GetTotalOnline()), std::tuple(100, 2, 3));
}

TEST_F(PlayerTest, EventSongsOpenWithOrWithoutARecord) {
  const auto service = StartService();
  // Gives song 7 a record beforehand, while song 8 has none. Opening must keep the favourite mark
  // of the first and create the second.
  service->SetPlayerSongFavourite(7, true, true);
  service->UnlockSongsEvtSaga({7, 8});
  EXPECT_TRUE(Saved().song_data.at(7)->isFavourite);
  EXPECT_FALSE(Saved().song_data.at(7)->isLock || Saved().song_data.at(8)->isLock);
  service->RemoveSongData(8);
  EXPECT_TRUE(service->CheckSongIsLock(8));
}

TEST_F(PlayerTest, TheSyncTimeTakesOnlyPlausibleDates) {
  const auto service = StartService();
  const int64_t plausible = DateTime(2020, 5, 1).Ticks();
  // The good date comes first, so the two rejected ones have to leave it in place.
  for (const int64_t ticks : {plausible, DateTime(2016, 1, 1).Ticks(), DateTime(2025, 1, 1).Ticks()}) {
    service->SetCurrentGameTimeSyncData(ticks);
    EXPECT_EQ(Record().sync_local_data.GetCurrentTime(), plausible);
  }
}

TEST_F(PlayerTest, EachRatingThresholdAsksOnce) {
  const auto service = StartService();
  state::Configs().IsReview = false;
  std::vector<int> askedAt;
  for (const int played : {2, 4, 4, 9, 12}) {
    // Each round starts again at song 1, and repeated songs do not count twice. The second round
    // of 4 therefore adds nothing and must not ask again, and 12 reaches no new threshold.
    for (int id = 1; id <= played; ++id) {
      service->AddDefaultSong(id);
      service->TrackingUniqueSong(id);
    }
    if (CheckRatingCondition()) askedAt.push_back(played);
  }
  EXPECT_THAT(askedAt, ElementsAre(4, 9));
}

}  // namespace
}  // namespace tessaly::player
