#include "gameplay/run_fixture.h"

#include <set>

#include "core/files/file_utilities.h"
#include "platform/device/device_driver.h"
#include "platform/storage/disk_faults.h"
#include "platform/web/web.h"
#include "songs/sound/audio_manager.h"

namespace tessaly::gameplay {
namespace {

using SceneTest = RunTest;
using testing::IsEmpty;

TEST_F(SceneTest, ALevelThatCannotBePlayedFailsAndBackAllowsSavingAgain) {
  song->ticksPerTile = 0;
  Open(Taps(5));
  ASSERT_TRUE(ui.WaitFor("Try again"));
  EXPECT_THAT(ui.TextOf("Message"), testing::HasSubstr("could not be loaded"));
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());

  // Every note is now too short to be a tile.
  song->ticksPerTile = 4 * kBeat;
  ui.Tap("Try again");
  Settle();
  ASSERT_TRUE(ui.WaitFor("Try again"));
  ui.Tap("Loader/Back");
  EXPECT_TRUE(WaitForScreen("UIMainMenu"));
  EXPECT_FALSE(state::Session().IsGamePlaying);
}

TEST_F(SceneTest, ASongThatFailedToDownloadPlaysAfterARetryThoughOffline) {
  Web::SetOffline(true);
  const std::string midi = std::exchange(song->songURL, "https://example.invalid/missing.mid");
  song->audioURL = "https://example.invalid/missing.mp3";
  Open(Taps(5));
  ASSERT_TRUE(ui.WaitFor("Try again"));
  log.TakeErrors();

  song->songURL = midi;
  ui.Tap("Try again");
  WaitUntilReady();
  EXPECT_TRUE(ui.Sees("OfflineNotice"));
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  TapStartTile();
  Play(5);
  EXPECT_TRUE(WaitForResult());
}

TEST_F(SceneTest, HomeStopsTheRunAndSaves) {
  Begin(Taps(30));
  Play(2);
  Gameplay::GMContinueGame();
  ASSERT_TRUE(player::PlayerDataService::Instance()->IsCheckNeedSave());
  ui.Tap("Overlay/Home");
  ASSERT_TRUE(WaitForScreen("UIMainMenu"));
  EXPECT_EQ(Stage(), GameState::GameOver);
  EXPECT_EQ(Board().gameplayState, GameplayState::FINISHED);
  EXPECT_EQ(TrackTime(), 0);
  EXPECT_FALSE(player::PlayerDataService::Instance()->IsCheckNeedSave());
}

TEST_F(SceneTest, EachTipShowsOnceInARound) {
  state::Configs().EnableWatch1Video = true;
  song->ticksPerTile = 0;
  Open(Taps(5));
  std::set<std::string> tips;
  for (int tip = 0; tip < 5; ++tip, host.Advance(5.02f)) {
    tips.insert(ui.TextOf("TipText"));
    EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  }
  EXPECT_EQ(tips.size(), 5u);
  EXPECT_THAT(tips, testing::Each(testing::Not(testing::HasSubstr("video"))));
}

TEST_F(SceneTest, TheBoardIsCoveredWhileSamplesReload) {
  Load(Taps(5));
  for (const bool reloading : {true, false}) {
    songs::AudioManager::Reloading.Raise(reloading);
    EXPECT_EQ(bool(Scene::Find("BlackCover")), reloading);
  }
}

TEST_F(SceneTest, AFullDiskOpensOneDialog) {
  {
    const auto full = DiskFaults::FullDisk();
    for (int write = 0; write < 3; ++write) core::FileUtilities::SaveFileOrReport(AsBytes("x"), "file");
    log.TakeErrors("Cannot write");
  }
  ASSERT_TRUE(ui.WaitFor("Storage is full"));
  Settle();
  EXPECT_EQ(log.TakeErrors("duplicate"), 2);
  ui.Tap("UIMaxStorageCapacity/Settings");
  EXPECT_EQ(ScriptedDevice::Current().settingsOpened, 1);
  host.PressKey(Key::Back);
  host.Advance(1);
  EXPECT_FALSE(ui.Sees("Storage is full"));

  core::FileUtilities::StorageFull().Raise();
  ui.Tap("UIMaxStorageCapacity/Quit");
  EXPECT_TRUE(Engine::Current().IsQuitRequested());
}

}  // namespace
}  // namespace tessaly::gameplay
