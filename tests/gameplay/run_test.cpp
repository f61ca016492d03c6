/*
 * Plays whole runs in the real game scene and checks what the player sees, hears and earns. Songs,
 * modes and settings that shape a run are changed before it is loaded, then Begin and Play carry
 * it forward with taps timed by a tile's distance from the line. The outcome is read from the
 * shared Counter, the controller, the session's result, the nodes on screen and the recorded
 * sound. The tests at the end turn to the songs of the catalog, first with random taps and then
 * with auto-play at four difficulties.
 */
#include "core/localization/localization_manager.h"
#include "gameplay/run_fixture.h"

#include "ads/ads_manager.h"
#include "gameplay/display/song_info_gameplay.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/data/assets.h"
#include "platform/data/json_value.h"
#include "platform/device/device_driver.h"
#include "platform/scene/messages.h"
#include "platform/time/random.h"
#include "rooms/nx_network_manager.h"
#include "songs/catalog/song_config_data.h"
#include "support/analytics_files.h"
#include "support/screenshot.h"
#include "support/sound.h"

namespace tessaly::gameplay {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(RunTest, ThirtyPerfectTapsEarnThreeStarsAndLeadToTheResult) {
  const int coins = player::Record().coin;
  std::vector<int> starredAt;
  // The event outlives the test, and its listener goes with the test.
  Gameplay::onStarChange.Add(&log, [&](int) { starredAt.push_back(Controller().GetNumTileConsumed()); });
  Begin(Taps(30));
  EXPECT_TRUE(state::Session().IsGamePlaying);
  Play(30);
  EXPECT_EQ(ui.TextOf("Score"), "90");
  // For 30 tiles the thirds fall on 10, 20 and 30, and the listener sees the tile that earned the
  // star already counted.
  EXPECT_THAT(starredAt, ElementsAre(10, 20, 30));
  host.Advance(0.2f);
  EXPECT_EQ(Scene::Find("Progress/Fill")->Get<Image>()->fillAmount, 1);

  ASSERT_TRUE(WaitForResult());
  const state::ResultDataModel& result = state::Session().result;
  EXPECT_EQ(result.CurrentScore, 90);
  EXPECT_EQ(result.Star, 3);
  EXPECT_EQ(result.Crown, 0);
  EXPECT_EQ(result.Perfects, 30);
  EXPECT_EQ(result.ExpPlus, 6);
  // A streak of ten, three stars, and half a coin for each tile.
  EXPECT_EQ(result.CoinPlus, 5 + 10 + 15 + 20 + 15);
  // The parts above add up to 65: 5 for the streak, 10, 15 and 20 for the stars and 15 for thirty
  // tiles. The player's record has to grow by just that sum, so a second payout would show.
  EXPECT_EQ(player::Record().coin, coins + result.CoinPlus);
  EXPECT_EQ(player::PlayerDataService::Instance()->GetPlayerSongData(song->ID)->score, 90);
  EXPECT_FALSE(state::Session().IsGamePlaying);
  // A count of exactly 1 also catches an event that is sent twice in one run.
  for (const char* counter : {"song_ap", "song_start", "me_start", "song_result", "me_result", "song_end"}) {
    EXPECT_EQ(Preferences::GetInt(counter), 1) << counter;
  }
}

TEST_F(RunTest, RatesATapByItsTilesDistanceFromTheLine) {
  Begin(Taps(30));
  // The distance counts the same above and below the line, and a negative one lets the tile pass
  // the line before the tap. A GREAT or a COOL sets the streak back to 0.
  const struct {
    float above;
    int points, streak;
    const char* word;
  } taps[] = {{150, 3, 1, "PERFECT"}, {-150, 3, 2, "PERFECT"}, {400, 2, 0, "GREAT"}, {600, 1, 0, "COOL"}};
  for (const auto& tap : taps) {
    const int before = Counter::score;
    Play(1, tap.above);
    EXPECT_EQ(Counter::score - before, tap.points) << tap.above;
    EXPECT_EQ(Counter::perfect, tap.streak) << tap.above;
    EXPECT_TRUE(Scene::Find("Rating")->GetInChildren<Label>()->Text() == tap.word) << tap.above;
    EXPECT_EQ(bool(Scene::Find("Streak/Slot2")), tap.streak > 1) << tap.above;
  }
}

TEST_F(RunTest, TheTilesGlideAndATapSoundsInItsOwnFrame) {
  // With the track silent, the tapped note is what the recording picks up.
  song->mp3Vol = 0;
  Begin(Taps(30));
  const Ref<NoteSimple> tile = Await(100);
  for (int frame = 0; frame < 5; ++frame) {
    const float before = CameraY();
    host.Step();
    // Tiles are 480 units long and last half a second, hence 960 units a second. The narrow
    // tolerance on each single frame would show a camera that moves in jerks.
    EXPECT_NEAR(CameraY() - before, 960 * HeadlessHost::kFrameSeconds, 0.01);
  }
  host.Press(PointOn(*tile));
  host.Step();
  const test::Sound heard = test::Listen(host, 0.3f);
  // 256 samples at 48,000 a second are about 5 milliseconds.
  EXPECT_LT(heard.Onset(), 256.f / 48000) << "The very next block of the mix";
  EXPECT_GT(heard.Level(440), 10 * heard.Level(500));
}

TEST_F(RunTest, ATapALittleEarlySoundsWhenItsTileReachesTheSyncLine) {
  song->mp3Vol = 0;
  Begin(Taps(30));
  // The middle of the tile's first row is half a row plus 192 above the line, so its base still
  // has 192 units to go. At 960 units a second that takes 0.2 seconds, and the sound has to wait
  // that long.
  host.Press(PointOn(*Await(kRowHeight / 2 + 192), 10));
  EXPECT_NEAR(test::Listen(host, 0.5f).Onset(), 192.f / 960, 0.04);
}

TEST_F(RunTest, AnEndlessRunSpeedsUpWithEachPassAndCrownsFollowTheStars) {
  state::RemoteConfigs().levelbot = 0;
  Begin(Taps(30), SONG_DIFFICULTY::ENDLESS);
  // The 31st tap is the first of the second pass, so the speed is now 960 * 1.25 = 1200 and the
  // track has started again from its beginning.
  Play(31);
  EXPECT_EQ(Controller().GetCurrentSpeed(), 1200);
  EXPECT_LT(TrackTime(), 0.1f);
  const float before = CameraY();
  const test::Sound heard = test::Listen(host, 0.25f);
  // A quarter of a second at 1200 units a second moves the camera by 300.
  EXPECT_NEAR(CameraY() - before, 300, 1);
  // Note and track both rise with the speed: 440 Hz becomes 550 Hz, and the track's 1000 Hz
  // becomes 1250 Hz.
  EXPECT_GT(heard.Level(550), 5 * heard.Level(440));
  EXPECT_GT(heard.Level(1.25f * kTrackHertz), 5 * heard.Level(kTrackHertz));

  // This makes 40 tiles, the fourth threshold for a song of 30, where the first crown comes on top
  // of the three stars.
  Play(9);
  EXPECT_EQ(Counter::GetStarQuantity(), 3);
  EXPECT_EQ(Counter::GetCrownQuantity(), 1);
  EXPECT_EQ(Scene::Find("Mark4")->Get<Image>()->sprite->name, "crown");
  EXPECT_EQ(Scene::Find("Sky")->Get<Image>()->sprite->name, "sunrise");

  // 61 tiles pass the threshold at 60 for the second crown and begin the third pass. StopMp3InLoop
  // is 2, so from here the run goes on without its track, which would otherwise sound at 1500 Hz.
  Play(21);
  EXPECT_EQ(Counter::GetCrownQuantity(), 2);
  EXPECT_FALSE(Controller().GetCanSyncNoteWithAudio());
  EXPECT_LT(test::Listen(host, 0.25f).Level(1.5f * kTrackHertz), 0.005f) << "The track fades after its second pass";
}

TEST_F(RunTest, AnEndlessLevelOfOneTileEarnsACrownForEachPass) {
  // With one tile the thirds round up so far that the first three thresholds all lie at 1 and the
  // next three at 2, 2 and 3. Four taps go past them all.
  Begin(Taps(1), SONG_DIFFICULTY::ENDLESS);
  Play(4);
  EXPECT_EQ(Counter::star, 3);
  EXPECT_EQ(Scene::Find("Mark1")->Get<Image>()->sprite->name, "crown");
}

TEST_F(RunTest, TheSpeedTableFollowsTheTrackAndNoStarComesAtTheTopSpeed) {
  // The factor doubles after the first second of the track. 240 beats a minute is twice the song's
  // 120, so the faster part runs at the song's top speed.
  song->songTrackClip = "0,1";
  song->songTrackSpeed = "1,2";
  song->maxBPM = 240;
  Begin(Taps(12));
  Play(2);
  EXPECT_EQ(Controller().GetCurrentSpeed(), 960);
  // These taps pass the first star's threshold of 4 tiles, but by then the run is at 1920, its top
  // speed, and the star is withheld.
  Play(5);
  EXPECT_EQ(Controller().GetCurrentSpeed(), 1920);
  EXPECT_EQ(Counter::star, 0);
}

TEST_F(RunTest, ASpeedTableWithoutChangePointsStillResumesTheTrackAtTheLostTile) {
  // One factor without a change point is a table that cannot be played, so the run keeps its even
  // speed of 960.
  song->songTrackClip = "";
  song->songTrackSpeed = "1";
  Begin(Taps(30));
  // These rubies pay for the continue that is bought below.
  player::Record().ruby = 60;
  Play(4);
  Miss();
  ui.Tap("Diamonds");
  ASSERT_TRUE(WaitForStage(GameState::Continue));
  Play(1, 1);
  // Four tiles were played and the fifth was lost. It starts after 4 * 0.5 = 2 seconds, and that
  // is where the track has to take up again.
  EXPECT_NEAR(TrackTime(), 2, 0.06f);
  EXPECT_EQ(Controller().GetCurrentSpeed(), 960);
}

TEST_F(RunTest, TheSongsCardNamesTheDifficultyByItsModeNameInEveryLanguage) {
  // The language is switched before loading, so the card is filled in Spanish and must still say
  // HARD.
  core::LocalizationManager::ChangeIndexLocal(*core::LocalizationManager::FindLanguage("Spanish"));
  Load(Taps(30), SONG_DIFFICULTY::HARD);
  EXPECT_EQ(ui.TextOf("SongInfo/Difficulty"), "HARD");
  EXPECT_THAT(ui.TextFaults(), IsEmpty());
}

TEST_F(RunTest, TheSongsCardRunsALongTitleFromItsStartEachTimeItIsShown) {
  Load(Taps(30));
  const Ref<SongInfoGameplay> card = Scene::FindComponent<SongInfoGameplay>();
  const Ref<Node> title = card->GetNode().Find("Title/Main");
  // The name changes after the card was first filled, so ShowInfo has to read the song anew.
  song->name = "In the Hall of the Mountain King, and a good deal further";
  card->ShowInfo(song->ID);
  host.Advance(2);
  ASSERT_LT(title->LocalPosition().x, -90) << "Too wide for its box, so it runs";

  card->ShowInfo(song->ID);
  // No frame has passed since the second call, so ShowInfo itself must put the title back and hide
  // the copy that follows it.
  EXPECT_EQ(title->LocalPosition().x, 0);
  EXPECT_FALSE(card->GetNode().Find("Title/Copy")->IsActive());
  host.Advance(1);
  // The title runs about 50 units a second, which also explains why it was beyond -90 after two
  // seconds.
  EXPECT_NEAR(title->LocalPosition().x, -50, 3) << "Measured again, and running from the start";
  EXPECT_TRUE(card->GetNode().Find("Title/Copy")->IsActive());
}

TEST_F(RunTest, TheSongsCardHasRoomForAnEightDigitBestInEveryLanguage) {
  player::PlayerDataService::Instance()->SetPlayerSong(
      {.id = song->ID, .star = 3, .crown = 1, .score = 12'345'678, .difficultyStar = {3, 3, 3, 3}});
  Load(Taps(30), SONG_DIFFICULTY::ENDLESS);
  ASSERT_EQ(ui.TextOf("SongInfo/BestScore"), "12345678");
  EXPECT_EQ(ui.TextOf("SongInfo/Difficulty"), "ENDLESS");
  for (const auto& language : core::LocalizationManager::IndexLocalization()) {
    core::LocalizationManager::ChangeIndexLocal(language.index);
    // The labels get three frames to take up the new language before their fit is judged.
    host.Step(3);
    EXPECT_THAT(ui.TextFaults(true), IsEmpty()) << language.name;
  }
}

TEST_F(RunTest, TheMarkedTileLiftsTheScoreToTheBest) {
  player::PlayerDataService::Instance()->SetPlayerSong(
      {.id = song->ID, .crown = 1, .score = 13, .difficultyStar = {0, 3, 0, 0}});
  Load(Taps(30));
  EXPECT_EQ(ui.TextOf("BestScore"), "13");
  EXPECT_TRUE(ui.Sees("Crowns"));
  EXPECT_TRUE(ui.Sees("Study"));
  EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
  // Perfect taps earn 3 points, so the tile with index 4 takes a perfect run from 12 to 15, past
  // the best of 13.
  EXPECT_TRUE(TileAt(4)->IsBestScoreNote());

  TapStartTile();
  EXPECT_FALSE(ui.Sees("Study"));
  Play(4, 600);
  EXPECT_EQ(Counter::score, 4);
  // From 600 above the line a tap is worth one point, yet this one takes the score from 4 to 12
  // because it hits the marked tile.
  Play(1, 600);
  EXPECT_EQ(Counter::score, 12);
}

TEST_F(RunTest, LosingTheFocusPausesTheRunAndTheMusic) {
  Begin(Taps(30));
  Play(4);
  const float camera = CameraY(), track = TrackTime();
  // The second loss of focus comes a second into the countdown. After the last return it again
  // takes the one second here and the half second measured below, so an interrupted countdown
  // starts over.
  for (int times = 0; times < 2; ++times) {
    Engine::Current().SetPaused(true);
    EXPECT_EQ(Stage(), GameState::Paused);
    Engine::Current().SetPaused(false);
    host.Advance(1);
  }
  EXPECT_NEAR(SecondsUntil([] { return Stage() == GameState::Continue; }), 0.5f, 0.05f);
  // The camera must not move at all during the pauses, hence the exact comparison. The track gets
  // a small tolerance.
  EXPECT_EQ(CameraY(), camera);
  EXPECT_NEAR(TrackTime(), track, 0.02f);

  // The background starts the board, and the next tile the music.
  host.Tap(PointOn(*Due(), 240, 2));
  EXPECT_EQ(Stage(), GameState::Playing);
  // This is the tile with index 4, and at half a second for each tile the track has to start at 2
  // seconds.
  Play(1);
  EXPECT_NEAR(TrackTime(), 2, 0.06f);
  EXPECT_GT(test::Listen(host, 0.2f).Level(kTrackHertz), 0.05f);
}

TEST_F(RunTest, AFirstRunTeachesTheTapBeforeTheSong) {
  SetTutorialStep(TutorialStep::NotStarted);
  // With no cooldown an interstitial would be due after the song, which gives the check that none
  // follows the first one its meaning.
  ads::AdsManager::Instance()->TimeIntervalAds = 0;
  state::RemoteConfigs().ULS = 2;
  Load(Taps(30));
  EXPECT_FALSE(Scene::Find("StartTile"));
  ASSERT_TRUE(ui.WaitFor("Tap the tile as it crosses the line"));

  const Ref<Node> tile = Scene::Find("TutorialTile");
  EXPECT_LT(Canvas::Of(*tile)->SortingDepth(), Scene::Find("Hud")->Get<Camera>()->depth) << "It falls under the bar";
  const Ref<Node> area = Scene::Find("TapArea"), arrow = area->Find("Arrow");
  ASSERT_TRUE(host.StepUntil([&] { return arrow->IsActive(); }, 2));
  // Forty frames follow the hand while it moves, as a single frame could catch it at a harmless
  // point.
  for (int frame = 0; frame < 40; ++frame) {
    const Rect hand = arrow->WorldRect(), tap = area->WorldRect();
    ASSERT_TRUE(tap.min.x <= hand.min.x && hand.max.x <= tap.max.x) << "The hand points at the tile, not beside it";
    host.Step();
  }
  test::Screenshot(host, "first_run_tutorial");
  const std::pair<float, const char*> tries[] = {{900, "Far"}, {500, "Near"}, {300, "OnTheLine"}};
  for (const auto& [height, hint] : tries) {
    // The first wait lets the tile return to the top, so that each try gets a fresh fall. Without
    // it the second wait could end at once, with the tile still low from the try before.
    host.StepUntil([&] { return tile->place.position.y > 1500; });
    host.StepUntil([&] { return tile->place.position.y <= height; });
    host.Tap(Canvas::Of(*tile)->WorldToScreen(tile->WorldRect().Center()));
    EXPECT_TRUE(ui.WaitFor(hint, 0.5f)) << hint;
    EXPECT_THAT(TextFaultsInEveryLanguage(), IsEmpty());
    // Even the good tap leaves the step unchanged. It moves on when the run itself starts.
    EXPECT_EQ(GetTutorialStep(), TutorialStep::NotStarted);
  }
  ASSERT_TRUE(WaitForStage(GameState::Playing, 2));
  EXPECT_EQ(GetTutorialStep(), TutorialStep::Playing);

  Play(30);
  ASSERT_TRUE(WaitForResult()) << "No interstitial follows the very first song";
  EXPECT_EQ(GetTutorialStep(), TutorialStep::FirstSongEnded);
  EXPECT_THAT(test::EventNames(),
              testing::IsSupersetOf({"FN_Song_Start_Tutorial", "FN_Tutorial_Start", "FN_Tutorial_Tap_Successfully",
                                     "Song_play", "FN_Song_15s", "FN_Song_End_Tutorial"}));
  EXPECT_TRUE(host.StepUntil([] { return IsOpen("UIRecommendLoginFacebook"); }, 4));
}

TEST_F(RunTest, AnInterstitialComesBeforeTheResultOnceItsCooldownIsOver) {
  ads::AdsManager::Instance()->TimeIntervalAds = 1;
  Begin(Taps(3));
  Play(3);
  ASSERT_TRUE(ui.WaitFor("Back to the music"));
  // While the advertisement is open the session still counts as playing, and the result screen
  // comes after it is closed.
  EXPECT_TRUE(state::Session().IsGamePlaying);
  ui.Tap("Back to the music");
  EXPECT_TRUE(WaitForResult());
  EXPECT_THAT(test::EventParameters("FullAds_Game_Ready"), HasSubstr("SongResult"));
}

TEST_F(RunTest, VibratesByTheConfiguredRule) {
  using enum state::HapticState;
  state::Configs().EnableHaptic = true;
  Begin(Taps(30));
  // A tap from 230 above the line is no longer perfect, so the PERFECT rule stays still there
  // while ALWAYS buzzes.
  const std::tuple<state::HapticState, float, size_t> rows[] = {
      {OFF, 0, 0}, {ON, 0, 0}, {PERFECT, 0, 1}, {PERFECT, 230, 0}, {ALWAYS, 230, 1}};
  for (const auto& [rule, above, buzzes] : rows) {
    state::Configs().hapticState = rule;
    Play(1, above);
    // The exchange empties the list of vibrations, so each row counts its own.
    EXPECT_EQ(std::exchange(ScriptedDevice::Current().vibrations, {}).size(), buzzes) << EnumName(rule);
  }
}

TEST_F(RunTest, TheConsoleStopsAndResumesARun) {
  Begin(Taps(30));
  // Commands reach the controller by their name alone, so a renamed method would break them
  // without a compile error.
  const auto command = [](const char* name, const Values& args = {}) {
    CallByName(Controller().GetNode(), name, args);
  };
  command("GMPauseGame");
  // The speed can be set during the pause: it is stored, but the camera stays where it is until
  // the run continues.
  command("GMSetGameSpeed", {100.f});
  const float camera = CameraY();
  host.Step(5);
  EXPECT_EQ(CameraY(), camera);
  EXPECT_EQ(Controller().GetCurrentSpeed(), 100);
  command("GMContinueGame");
  EXPECT_EQ(Stage(), GameState::Continue);

  command("GMSetAutoPlay", {true});
  log.TakeErrors();
  Board().PlayAutoGame();
  host.Advance(6);
  // The test sends no taps here, so these perfects come from auto-play. Once it is stopped, the
  // next tile goes by and a continue is offered.
  EXPECT_GT(Counter::totalPerfect, 3);
  Controller().StopAutoPlay();
  Miss();
}

TEST_F(RunTest, ASagaRunPaysItsCoinsAndShowsNoResult) {
  mode = state::GAME_PLAY_MODE::EVENTSAGA;
  const int coins = player::Record().coin;
  Begin(Taps(12));
  EXPECT_EQ(Stage(), GameState::Initialized) << "The start tile stays locked for longer";
  Controller().CanStartEventSaga();
  TapStartTile();
  Controller().PauseSagaMode(1);
  Play(12);
  ASSERT_TRUE(WaitForStage(GameState::GameOver));
  EXPECT_EQ(Board().GetCountNoteActive(), 0);
  // The 5 is what a streak of ten pays in an ordinary run too. The coins for stars and the half
  // coin for each tile are not added here.
  EXPECT_EQ(player::Record().coin, coins + 5);
  EXPECT_FALSE(state::Session().IsGamePlaying);
  host.Advance(1);
  EXPECT_EQ(CurrentScreen(), "");
}

TEST_F(RunTest, AnOnlineRunKeepsItsRoomInformedAndOffersNoContinue) {
  mode = state::GAME_PLAY_MODE::ONLINE;
  Load(Taps(30));
  EXPECT_FALSE(Scene::Find("StartTile") || Scene::Find("Hud/Progress") || Scene::Find("SongInfo"));
  // An online board has no start tile to tap, so the run is started by a direct call.
  Controller().StartGame();
  Play(3);
  host.Advance(0.15f);
  // This is a reference, so the later wait sees the status change in the live data. Nobody taps
  // any more by then, and the tile that goes by turns the status to 2.
  const rooms::SyncMeData& told = rooms::NxNetworkManager::Instance()->syncMeData;
  EXPECT_EQ(told, (rooms::SyncMeData{.perfect = 3, .score = 9, .status = 1}));

  EXPECT_TRUE(host.StepUntil([&] { return told.status == 2; }));
  host.Advance(1);
  EXPECT_EQ(Stage(), GameState::GameOver);
  EXPECT_FALSE(IsOpen("UIContinuePopup"));
  EXPECT_THAT(test::EventNames(), testing::Contains("quickmatch_open"));
}

TEST_F(RunTest, ThePolishedLookRatesMoreKindlyAndAddsParticlesWithTheStars) {
  // Set before the run is loaded, so that the board is built with the polished look.
  state::Configs().EnablePolishActionPhase = true;
  Begin(Taps(6));
  Play(1, 700);
  EXPECT_EQ(Counter::good, 1);
  // From 235 above the line these taps count as perfect, while the ordinary look no longer gives a
  // perfect from 230. They bring the run to four of six tiles, past the thresholds for two stars
  // at 2 and 4.
  Play(3, 235);
  EXPECT_EQ(Counter::totalPerfect, 3);
  EXPECT_EQ(Scene::Root().Find("Bokeh")->Get<ParticleSystem>()->rate, 12);
  EXPECT_TRUE(Scene::Find("Embers"));
}

TEST_F(RunTest, APlayerWhoTapsAllOverTheScreenStillFinishesAShippedSong) {
  const Ref<state::GameManager> manager = state::GameManager::Instance();
  manager->isUsingLumo = true;
  // The song is picked directly, because the fixture's Open would load its own made-up one.
  manager->SetSongToPlay(manager->songData->GetSongDataItemById(3), "song_list", mode, SONG_DIFFICULTY::HARD);
  ui::UIHost::Instance()->LoadEngineScene("MainGame");
  WaitUntilReady();
  TapStartTile();
  while (Controller().GetNumTileConsumed() < Controller().GetTotalNotes()) {
    const int played = Controller().GetNumTileConsumed();
    Play(1, Random::Range(-200.f, 900.f));
    // Every tap, however early or late, has to use up at least one tile. Without this check a tap
    // that did nothing would keep the loop going for ever.
    ASSERT_GT(Controller().GetNumTileConsumed(), played);
  }
  EXPECT_TRUE(log.Saw("SetLastGeneratedTileColumn")) << "Some tiles were dropped on the way";
  ASSERT_TRUE(WaitForResult());
  EXPECT_EQ(state::Session().result.Star, 3);
}

/// The ids of the songs that the build put in the catalog, so that a song added to assets/scores is tested as well.
std::vector<int> ShippedSongIds() {
  std::vector<int> ids;
  const std::optional<std::string> catalog = Assets::Read("server/catalog.json");
  if (!catalog) return ids;  // and the suite, left with no song, fails as uninstantiated
  const Json shipped = ParseJson(*catalog);
  for (const Json& each : shipped.at("songs")) {
    // The id is stored as text among a song's key and value pairs, so it is looked up by key and
    // converted.
    for (const Json& param : each.at("song_params")) {
      if (param.at("key") == "tks2Id") ids.push_back(std::stoi(param.at("value").get<std::string>()));
    }
  }
  // The order of the tests then follows the ids, not the order of the catalog.
  std::ranges::sort(ids);
  return ids;
}

/// The parameter is a song's id.
class ShippedSong : public RunTest, public testing::WithParamInterface<int> {};

TEST_P(ShippedSong, AutoPlayEarnsThreeStarsAtEveryDifficulty) {
  const Ref<state::GameManager> manager = state::GameManager::Instance();
  manager->isUsingLumo = true;
  // The last of the table is the fixture's own.
  ASSERT_EQ(manager->songData->songList.size(), ShippedSongIds().size() + 1);
  using enum SONG_DIFFICULTY;
  // All four runs share one game, and the scene is loaded afresh for each, so a run also has to
  // start properly after the one before it.
  for (const SONG_DIFFICULTY difficulty : {EASY, MEDIUM, HARD, ENDLESS}) {
    SCOPED_TRACE(EnumName(difficulty));
    manager->SetSongToPlay(manager->songData->GetSongDataItemById(GetParam()), "song_list", mode, difficulty);
    state::Session().autoPlay = true;
    ui::UIHost::Instance()->LoadEngineScene("MainGame");
    Settle();
    WaitUntilReady();
    EXPECT_TRUE(Controller().GetCanSyncNoteWithAudio());
    // Auto-play takes over the tapping. The loop below ends at the third star or when the run
    // leaves the Playing stage, and at the latest after 4000 frames of a quarter second, 1000
    // seconds of game time.
    Board().PlayAutoGame();
    // Long frames, to get through the song.
    for (int frame = 0; frame < 4000 && Counter::star < 3 && Stage() == GameState::Playing; ++frame) host.StepBy(0.25f);
    EXPECT_EQ(Counter::star, 3);
    // The count is kept across the loop, so 0 means that no difficulty so far ended in a failed
    // song.
    EXPECT_EQ(Preferences::GetInt("song_fail"), 0);
  }
}

// The ids are gathered while the tests are registered, before a fixture has started the game,
// which is why they are read from the asset and not asked of the GameManager.
INSTANTIATE_TEST_SUITE_P(, ShippedSong, testing::ValuesIn(ShippedSongIds()));

}  // namespace
}  // namespace tessaly::gameplay
