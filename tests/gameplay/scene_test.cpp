/*
 * Plays the game scene through its screen, as a player would, and checks loading, retrying,
 * leaving, restarting, continuing and finishing a run. Tests set up the shared song, the settings
 * or the player's record before they load, since the load works from them. After Open the load is
 * still under way or has failed, after Load the start tile waits for its tap, and after Begin the
 * tiles can be played at once. Errors that a test provokes on purpose are taken out of the log by
 * the test itself.
 */
#include "gameplay/run_fixture.h"

#include <set>

#include "account/online_service.h"
#include "core/files/file_utilities.h"
#include "core/localization/localization_manager.h"
#include "gameplay/display/game_progression.h"
#include "gameplay/scene/level_loader.h"
#include "gameplay/scene/loading_tips.h"
#include "gameplay/scene/main_game_scene_controller.h"
#include "platform/base/text.h"
#include "platform/device/device_driver.h"
#include "platform/host/screen.h"
#include "platform/storage/disk_faults.h"
#include "platform/web/web.h"
#include "progression/quests/daily_quest_service.h"
#include "progression/tables/config_daily_quest.h"
#include "songs/sound/audio_manager.h"
#include "support/sound.h"

namespace tessaly::gameplay {
namespace {

using SceneTest = RunTest;
using testing::IsEmpty;

TEST_F(SceneTest, ALevelThatCannotBePlayedFailsAndBackAllowsSavingAgain) {
  // A tile length of zero ticks makes the song unplayable, so the loader stops at its failure
  // message. It has to be set before Open starts the load.
  song->ticksPerTile = 0;
  Open(Taps(5));
  ASSERT_TRUE(ui.WaitFor("Try again"));
  EXPECT_THAT(ui.TextOf("Message"), testing::HasSubstr("could not be loaded"));
  // The failure is worded as it happens: fail again in each language.
  const auto failAgain = [&] {
    // The button is found by its node path here, because its caption differs from one language to
    // the next.
    ui.Tap("Loader/TryAgain");
    Settle();
    ASSERT_TRUE(ui.WaitFor("Loader/TryAgain"));
  };
  EXPECT_THAT(TextFaultsInEveryLanguage(failAgain), IsEmpty());

  // Every note is now too short to be a tile.
  song->ticksPerTile = 4 * kBeat;
  ui.Tap("Try again");
  Settle();
  ASSERT_TRUE(ui.WaitFor("Try again"));
  ui.Tap("Loader/Back");
  EXPECT_TRUE(WaitForScreen("UIMainMenu"));
  // Going back must clear this flag although no run ever began. Left set, the session would still
  // count as playing at the main menu.
  EXPECT_FALSE(state::Session().IsGamePlaying);
}

TEST_F(SceneTest, ASongThatFailedToDownloadPlaysAfterARetryThoughOffline) {
  Web::SetOffline(true);
  // Keeps the working address of the notes for the retry, while the song points at one that cannot
  // be fetched.
  const std::string midi = std::exchange(song->songURL, "https://example.invalid/missing.mid");
  song->audioURL = "https://example.invalid/missing.mp3";
  Open(Taps(5));
  ASSERT_TRUE(ui.WaitFor("Try again"));
  log.TakeErrors();

  // The retry reads the song again, so putting the address back is enough. The track's address
  // stays unreachable, and the run has to become ready without it.
  song->songURL = midi;
  ui.Tap("Try again");
  WaitUntilReady();
  EXPECT_TRUE(ui.Sees("OfflineNotice"));
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  TapStartTile();
  Play(5);
  EXPECT_TRUE(WaitForResult());
}

TEST_F(SceneTest, ALoadAfterAFailureShowsTheFailureUntilTheSongIsIn) {
  song->songURL = "https://example.invalid/missing.mid";
  Open(Taps(5));
  ASSERT_TRUE(ui.WaitFor("Try again"));
  const std::string failure = ui.TextOf("Message");
  log.TakeErrors();

  // Not in the cache, so that it is fetched.
  core::FileUtilities::SaveFile(test::MidiFile({{"View", Taps(5), {}}, {"Piano", Taps(5), {}}}), "tracks/late.mid");
  song->songURL = "file://" + core::FileUtilities::GetWritablePath("tracks/late.mid");
  Scene::Find("Controller")->Get<MainGameSceneController>()->OnRetryButtonClicked();
  // The host steps after the checks, so the first round looks at the screen before a frame has
  // passed since the retry, and the second one frame later.
  for (int frame = 0; frame < 2; ++frame, host.Step()) {
    EXPECT_TRUE(ui.Sees("Try again"));
    EXPECT_EQ(ui.TextOf("Message"), failure);
  }
  // The backing track is in the cache from the first try, so its share fills the bar, beside the failure.
  ASSERT_TRUE(host.StepUntil([&] { return ui.Sees("LoadBar"); }));
  EXPECT_EQ(ui.TextOf("Percent"), "35%");
  EXPECT_TRUE(ui.Sees("Try again"));
  EXPECT_THAT(ui.TextFaults(), IsEmpty());
  WaitUntilReady();
  EXPECT_FALSE(ui.Sees("Try again"));
}

TEST_F(SceneTest, ALoaderWithoutARunOffersAWayBackAndKeepsItsMessage) {
  const Ref<Node> scene = test::Build(
      "<Node><Canvas depth='150'/><Node name='Run' active='false'><Gameplay/></Node>"
      "<Use template='Gameplay/Loader' name='Loader'/></Node>");
  // The node is inactive and its Gameplay is destroyed before the loader is asked for anything, so
  // the loader finds no run to hand a song to.
  scene->Find("Run")->Get<Gameplay>()->Destroy();
  const Ref<LevelLoader> loader = scene->Find("Loader")->Get<LevelLoader>();
  // Without a song as well, which is refused the same way.
  for (const auto& asked : {song, std::shared_ptr<songs::SongDataModel>()}) {
    loader->LoadLevel(asked, SONG_DIFFICULTY::MEDIUM);
    host.Step();
    EXPECT_TRUE(ui.Sees("Loader/Back") && ui.Sees("Loader/TryAgain"));
    EXPECT_EQ(ui.TextOf("Loader/Message"), core::LocalizationManager::GetTextByID(1033));
  }
}

TEST_F(SceneTest, ABackingTrackThatAFullDiskCannotKeepEndsTheLoadWithAWayBack) {
  // Saved before the disk faults are set up: this path contains "track" as well, so writing it
  // under them would fail too.
  core::FileUtilities::SaveFile(AsBytes(test::WavFile(test::Sine(kTrackHertz, 20))), "tracks/track.mp3");
  song->audioURL = "file://" + core::FileUtilities::GetWritablePath("tracks/track.mp3");
  {
    // Only the copy of the track fails, at its folder, and the device has no room left.
    const DiskFaults full(
        [](FileStep step, const auto& path) {
          // Steps other than writing and making folders go through, so the source can still be
          // read and it is the copy that fails, with ENOSPC.
          const bool copying = step == FileStep::Write || step == FileStep::MakeFolder;
          return copying && Contains(path.string(), "track") ? ENOSPC : 0;
        },
        0);
    Open(Taps(5));
    ASSERT_TRUE(ui.WaitFor("Storage is full"));
  }
  // The faults ended with the block above, so the retry further down finds a working disk.
  EXPECT_EQ(log.TakeErrors("No space left on device"), 1);
  Settle();
  // Back has to close just the storage dialog and leave the loader's own retry button within reach
  // behind it.
  host.PressKey(Key::Back);
  host.Advance(1);
  EXPECT_FALSE(ui.Sees("Storage is full"));
  ASSERT_TRUE(ui.WaitFor("Try again"));
  ui.Tap("Try again");
  Settle();
  WaitUntilReady();
}

TEST_F(SceneTest, HomeSavesAndLeavesTheRunBehindItDeafToTaps) {
  // Home is offered at the start tile and while a continue waits for its tap; the board stays loaded behind it.
  for (const bool afterALoss : {false, true}) {
    SCOPED_TRACE(afterALoss ? "waiting to continue" : "at the start tile");
    // The second round continues with these diamonds after its loss. They are set in both rounds,
    // so neither depends on what the other left.
    player::Record().ruby = 5;
    Load(Taps(30));
    host.Advance(0.6f);
    // The place is remembered now, because the tile is out of sight once the home screen covers
    // the board.
    Vec2 tile = PointOn(*Scene::FindComponent<NoteStart>());
    if (afterALoss) {
      host.Tap(tile);
      Play(3);
      // Pressed now, either would leave the run going on behind the screen that it opens.
      EXPECT_FALSE(ui.Sees("Overlay/Home") || ui.Sees("Overlay/Restart")) << "Offered while the tiles run";
      Miss();
      ui.Tap("Diamonds");
      ASSERT_TRUE(WaitForStage(GameState::Continue));
      tile = PointOn(*Due());
    }
    const GameState left = Stage();
    // Changing the coins gives the record something to save. The assertion below makes sure of it,
    // or the check after Home would pass without a save.
    player::Record().Set(player::Record().coin, player::Record().coin + 1);
    ASSERT_TRUE(player::PlayerDataService::Instance()->IsCheckNeedSave());
    ui.Tap("Overlay/Home");
    ASSERT_TRUE(WaitForScreen("UIMainMenu"));
    EXPECT_FALSE(player::PlayerDataService::Instance()->IsCheckNeedSave());

    // A tap on the home screen over the tile that was due neither starts nor resumes the run out of sight.
    host.Tap(tile);
    EXPECT_LT(test::Listen(host, 0.3f).Level(kTrackHertz), 0.01f);
    // Long enough for a run resumed out of sight to miss its tiles and ask for a continue, which
    // the checks below would notice.
    host.Advance(15);
    EXPECT_EQ(Stage(), left);
    EXPECT_EQ(CurrentScreen(), "UIMainMenu");
    EXPECT_FALSE(IsOpen("UIContinuePopup"));
  }
  Begin(Taps(3));
  Play(3);
  ASSERT_TRUE(WaitForResult());
  // Three tiles give 9 points and 3 stars. Anything left over from the runs abandoned above, one
  // of them after a continue, would show in these numbers.
  EXPECT_EQ(std::tuple(Counter::score, Counter::GetStarQuantity(), Controller().numContinue), std::tuple(9, 3, 0));
}

TEST_F(SceneTest, RestartingInALaterPassKeepsItsPassPitchAndPlayedTime) {
  Begin(Taps(6), SONG_DIFFICULTY::ENDLESS);
  // The song has six tiles, so eight taps end two tiles into the second pass.
  Play(8);
  ASSERT_EQ(Controller().GetCurrentSpeed(), 1200);
  const int pass = Controller().GetCurrentLoop();
  const float pitch = Controller().GetCurrentPitch();
  // A pitch still at 1 would make the comparison after the restart pass even if the pitch had been
  // lost.
  ASSERT_GT(pitch, 1);
  ASSERT_EQ(Preferences::GetInt("me_start"), 0) << "Not yet fifteen seconds of play";
  Gameplay::GMContinueGame();
  ui.Tap("Restart");
  EXPECT_EQ(Stage(), GameState::Continue) << "The run stands as it was until it is prepared again";
  ASSERT_TRUE(WaitForStage(GameState::Initialized));
  EXPECT_EQ(Scene::Find("Sky")->Get<Image>()->sprite->name, "dusk");
  EXPECT_EQ(Controller().GetCurrentLoop(), pass);
  EXPECT_EQ(Controller().GetCurrentPitch(), pitch);
  TapStartTile();
  const double restarted = Time::Now();
  Play(3);
  EXPECT_EQ(Controller().GetCurrentSpeed(), 1200) << "Still the later pass's speed";
  // The report of fifteen seconds of play counts the seconds played before the restart too.
  EXPECT_EQ(Preferences::GetInt("me_start"), 1);
  // Fewer than five seconds went by since the start tile, so the fifteen seconds reported above
  // can be reached only together with those played before the restart.
  EXPECT_LT(Time::Now() - restarted, 5);
}

TEST_F(SceneTest, UnderANotchTheBarSitsLowerAndReturnsThereAfterAContinue) {
  // The safe area ends at 0.95 of the height, so the top twentieth is taken by the notch. It is
  // set before the run begins, so that the bar is laid out under it.
  Screen::SetSafeArea({{0, 0}, {1, 0.95f}});
  player::Record().ruby = 5;
  Begin(Taps(30));
  const auto barY = [] { return Scene::Find("Progress/Track")->WorldPosition().y; };
  EXPECT_NEAR(barY(), 7.8f, 0.001f);
  Miss();
  ui.Tap("Diamonds");
  ASSERT_TRUE(WaitForStage(GameState::Continue));
  // Checked a second time because a continue that put the bar back to a place worked out without
  // the notch would show here.
  EXPECT_NEAR(barY(), 7.8f, 0.001f);

  Play(10, 1);
  // Ends the run directly on the progression object. After ten of thirty tiles, the first of the
  // three glows has to be gone and the other two still there.
  Controller().progression->onGameEndClickWrong();
  EXPECT_TRUE(!Scene::Find("Glow1") && Scene::Find("Glow2") && Scene::Find("Glow3"));
}

TEST_F(SceneTest, TheNativePlayerCarriesTheTrackThroughALossAndAContinue) {
  state::Configs().EnableABSuper = true;
  player::Record().ruby = 5;
  Begin(Taps(30));
  Play(4);
  // Makes sure that the setting took effect. On another player the rest of the test would say
  // nothing about the native one.
  EXPECT_EQ(Controller().audioBackground->PlayAudioResult(), songs::AudioBGCtrl::kOnNativePlayer);
  Miss();
  EXPECT_FALSE(Controller().audioBackground->IsPlaying());
  ui.Tap("Diamonds");
  ASSERT_TRUE(WaitForStage(GameState::Continue));
  Play(1, 1);
  // The position has to follow from the tiles on both sides of the loss, four before and one
  // after. A track started afresh would be nearer to zero.
  EXPECT_NEAR(TrackTime(), 2, 0.11f);
  // A position that moves does not prove that anything is heard, so the output itself is searched
  // for the track's tone.
  EXPECT_GT(test::Listen(host, 0.2f).Level(kTrackHertz), 0.05f);
}

TEST_F(SceneTest, ASignedInPlayersResultGoesOnTheSongsBoard) {
  const Ref<account::OnlineService> online = account::OnlineService::Instance();
  online->LoginProvider(account::Provider::Facebook, "test");
  ui.Type("NameField", "Clara");
  ui.Type("PasswordField", "open sesame");
  ui.Tap("Create");
  host.Advance(3);
  Begin(Taps(3));
  Play(3);
  ASSERT_TRUE(WaitForResult());
  const auto& board = online->infoAllSong.GetListPlayerBySongId(song->ID);
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(std::tuple(board[0].player_name, board[0].score, board[0].star), std::tuple("Clara", 9, 3));
  // Signing in leaves these entries in the error log even when it succeeds.
  log.TakeErrors("Friends:");
  log.TakeErrors("CallbackGetInformation:");
}

TEST_F(SceneTest, PlayingWithAHeadsetCountsForTheDailyQuest) {
  progression::DailyQuestService& quests = *progression::DailyQuestService::Instance();
  state::GameManager::Instance()->configDailyQuest->LoadFromString(
      "header\nWEDNESDAY\t1\tListen\tHEADPHONE\t1\tADD\tNUMBER\t4\t15\t0\t0\t0\t\n");
  // A ladder without a date is built again.
  quests.GetDailyQuest().time_start = 0;
  Begin(Taps(6));
  EXPECT_EQ(quests.GetDailyQuest().Find(1)->value, 0);
  // The headset is plugged in after the run has begun and the count has been seen at 0, so the
  // point can only come from a later look.
  ScriptedDevice::Current().headset = true;
  Play(6);
  EXPECT_EQ(quests.GetDailyQuest().Find(1)->value, 1) << "It is looked for again at the third star";
}

TEST_F(SceneTest, EachTipShowsOnceInARound) {
  state::Configs().EnableWatch1Video = true;
  // A load that fails keeps the loader, and the tips with it, on the screen for as long as the
  // test needs.
  song->ticksPerTile = 0;
  Open(Taps(5));
  std::set<std::string> tips;
  // The text is read before time moves on, a little over five seconds a round. The set drops
  // repeats, so five entries from five readings mean that no tip came twice.
  for (int tip = 0; tip < 5; ++tip, host.Advance(5.02f)) tips.insert(ui.TextOf("TipText"));
  EXPECT_EQ(tips.size(), 5u);
  // A tip is worded as it comes up: bring each up in each language.
  LoadingTips& loader = *Scene::FindComponent<LoadingTips>();
  for (int tip = 0; tip < 5; ++tip) EXPECT_THAT(TextFaultsInEveryLanguage([&] { loader.SetTip(tip); }), IsEmpty());
  // The English word can be searched for because these tips were collected before the languages
  // were changed.
  EXPECT_THAT(tips, testing::Each(testing::Not(testing::HasSubstr("video"))));
}

TEST_F(SceneTest, TheBoardIsCoveredWhileSamplesReload) {
  Load(Taps(5));
  for (const bool reloading : {true, false}) {
    // Raised by hand, true and then false, so the second round shows that the cover goes away
    // again.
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
  // Three writes failed and one dialog opened, so the other two requests were turned down as
  // duplicates.
  EXPECT_EQ(log.TakeErrors("duplicate"), 2);
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  ui.Tap("UIMaxStorageCapacity/Settings");
  EXPECT_EQ(ScriptedDevice::Current().settingsOpened, 1);
  host.PressKey(Key::Back);
  host.Advance(1);
  EXPECT_FALSE(ui.Sees("Storage is full"));

  // The disk works again by now, so the signal is raised directly. This also shows that the dialog
  // can open again after it was closed.
  core::FileUtilities::StorageFull().Raise();
  ui.Tap("UIMaxStorageCapacity/Quit");
  EXPECT_TRUE(Engine::Current().IsQuitRequested());
}

}  // namespace
}  // namespace tessaly::gameplay
