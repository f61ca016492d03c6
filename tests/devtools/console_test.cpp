// The console and the GM dialog in the whole game.
#include <climits>

#include "content_sdk/lumo_sdk.h"
#include "core/localization/localization_manager.h"
#include "devtools/console/console_commands.h"
#include "devtools/console/gm_cheat_show.h"
#include "devtools/dialog/gm_ab_test.h"
#include "devtools/dialog/log_list.h"
#include "devtools/overlays/frame_rate.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "platform/base/text.h"
#include "platform/canvas/image.h"
#include "platform/crypto/hash.h"
#include "platform/host/screen.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "player/player_data_service.h"
#include "songs/catalog/song_config_data.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/game_manager.h"
#include "support/game/game.h"
#include "support/screenshot.h"
#include "ui/host/ui_host.h"

namespace tessaly::devtools {
namespace {

using player::Record;
using state::GameManager;
using test::InOwnProcess;

constexpr char kPhraseSetting[] = R"({"GMPassword": "open sesame"})";

std::string Answer(std::string_view line) { return ConsoleCommands::ExecuteCommand(line); }
bool IsOn() { return GameManager::Instance()->isGMOn(); }
bool IsQuitting() { return Engine::Current().IsQuitRequested(); }

// Adds to the shared game harness the ways into the console: switching it on directly, opening a
// panel by its menu name, and going through the taps and the phrase. The inherited constructors
// take the settings as JSON and the folder that keeps the data.
struct Game : test::Game {
  using test::Game::Game;

  void StartWithConsole() {
    StartAtHome();
    GameManager::Instance()->TurnOnGM();
  }

  // The command opens the dialog on its menu, and the step gives it a frame to appear in before
  // the entry is tapped.
  void OpenPanel(std::string_view name) {
    Answer("opengm");
    host.Step();
    ui.Tap(name);
  }

  // Calls the tap counter directly, so the taps fall in one frame and need no way through the
  // profile screen.
  void Knock(int taps) {
    while (taps-- > 0) Scene::FindComponent<GMCheatShow>()->CheckCLick();
    host.Step();
  }

  void Enter(std::string_view phrase) {
    ui.Type("PassPhrase", phrase);
    ui.Tap("Confirm");
  }

  /// Fails for a text that is cut off or overlaps, in any language; with SCREENSHOTS naming a folder, takes a picture.
  void Look(const std::string& name) {
    host.Step(2);
    test::Screenshot(host, name);
    EXPECT_THAT(TextFaultsInEveryLanguage(), testing::IsEmpty()) << name;
  }
};

// The data folder outlives both processes, while statics start afresh in each, so what the second
// run knows it has read from disk.
TEST(Unlock, TwentyTapsAndThePhraseOpenTheConsoleAndThePhraseIsKeptNowhere) {
  const test::TempFolder folder;
  InOwnProcess([&] {
    Game game(kPhraseSetting, folder.Path());
    game.StartAtHome();
    game.ui.Tap("Profile");
    game.Settle();
    const Ref<Node> control = game.ui.ScrollTo("GMButton");
    for (int tap = 0; tap < 19; ++tap) game.ui.Tap(*control);
    // A pause of 0.35 seconds starts the count again: the 19 taps after it open nothing, though 38
    // have been made, and the next one is the twentieth in a row.
    game.host.Advance(0.35f);
    for (int tap = 0; tap < 19; ++tap) game.ui.Tap(*control);
    EXPECT_FALSE(game.ui.Sees("PassPhrase"));
    game.ui.Tap(*control);
    game.Look("gm_prompt");
    game.Enter("open says me");
    EXPECT_FALSE(IsOn() || game.ui.Sees("PassPhrase") || Preferences::HasKey("test_string"));

    game.Knock(20);
    game.Enter("open sesame");
    EXPECT_TRUE(IsOn());
    EXPECT_EQ(Preferences::GetString("test_string"), Sha256Hex("open sesame"));
  });
  InOwnProcess([&] {
    Game game(kPhraseSetting, folder.Path());
    game.StartAtHome();
    EXPECT_FALSE(IsOn());
    // The stored hash stands for the phrase: the console does not come on by itself, but the taps
    // alone now open it.
    game.Knock(20);
    EXPECT_TRUE(IsOn());
    EXPECT_FALSE(game.ui.Sees("PassPhrase"));
  });
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder.Path())) {
    if (!file.is_regular_file()) continue;
    EXPECT_FALSE(Contains(AsText(*ReadFile(file)), "open sesame")) << file;
  }
}

TEST(Unlock, AnEmptySettingAcceptsNoPhrase) {
  Game game;
  game.StartAtHome();
  game.Knock(20);
  game.ui.Type("PassPhrase", "x");
  // With no password set, the empty phrase would match if the two were only compared.
  game.Enter("");
  EXPECT_FALSE(IsOn());
}

TEST(Commands, CheatsOutlastARestartAndTheWipeLeavesANewPlayer) {
  const test::TempFolder folder;
  InOwnProcess([&] {
    Game game("", folder.Path());
    game.StartWithConsole();
    Record().coin = 0;
    game.OpenPanel("Gameplay");
    game.ui.Type("Command", "addcoin 500");
    game.ui.Tap("Execute");
    game.ui.Tap("+1000 coins");
    for (const char* line : {"addcoin -50", "adddiamond 2147483647", "adddiamond 9", "unlocksong"}) Answer(line);
    game.ui.Type("Command", "addcoin lots");
    game.ui.Tap("Execute");
    EXPECT_EQ(game.ui.TextOf("Command"), "Command don't exit");

    const int level = Record().level;
    game.ui.Tap("+1 level");
    EXPECT_EQ(Record().level, level + 1);
    // The level has just been raised, so adding the largest int would overflow; it has to stop at
    // INT_MAX instead.
    Answer("addlevel 2147483647");
    game.host.Step(3);
    EXPECT_EQ(Record().level, INT_MAX);
    GameManager::Instance()->hapticType = 6;
    game.ui.Tap("Haptic");
    EXPECT_EQ(game.ui.TextOf("Haptic"), "Haptic: Selection");
    game.Look("gm_gameplay");
  });
  InOwnProcess([&] {
    Game game("", folder.Path());
    game.StartWithConsole();
    // 0 + 500 typed + 1000 by the button - 50 = 1450 coins, and the diamonds stay at the largest
    // int although 9 more were added.
    EXPECT_EQ(std::pair(Record().coin, Record().ruby), std::pair(1450, INT_MAX));
    for (const auto& song : GameManager::Instance()->songData->songList) {
      EXPECT_FALSE(player::PlayerDataService::Instance()->CheckSongIsLock(song->ID));
    }
    game.OpenPanel("Gameplay");
    Record().Set(Record().coin, 7777);  // An unsaved change, which a pause would write.
    game.ui.Tap("Wipe everything and quit");
    EXPECT_TRUE(IsQuitting());
  });
  InOwnProcess([&] {
    Game game("", folder.Path());
    game.Start();
    EXPECT_EQ(game.CurrentScreen(), "UIFirstUse");
    // A new player may start with some coins or diamonds, so the test asks only for less than the
    // cheats had given.
    EXPECT_LT(std::max(Record().coin, Record().ruby), 1450);
  });
}

TEST(Commands, ReachTheGamesServices) {
  Game game;
  game.StartWithConsole();
  for (const auto& [line, dialog] : {std::pair{"showrating", "UIRatingPopup"},
                                     {"popupmaxstorage", "UIMaxStorageCapacity"},
                                     {"popupfacebookconnect", "UIRecommendLoginFacebook"}}) {
    Answer(line);
    game.Settle();
    EXPECT_TRUE(game.ui.Sees(dialog)) << line;
  }
  Answer("changelocalindex 2");
  EXPECT_EQ(core::LocalizationManager::IndexLocalize(), 2);
  // Run after index 2 was chosen, or finding the language at 0 would prove nothing.
  Answer("detectlanguage");
  EXPECT_EQ(core::LocalizationManager::IndexLocalize(), 0);

  EXPECT_EQ(Answer("adsfull"), "Call Open Ads Full");
  game.ui.Tap("Back to the music");
  Answer("adsreward");
  game.host.Advance(6);
  game.ui.Tap("Collect reward");
  game.host.Advance(1);
  game.log.TakeErrors("Ads - Video - Watched");
  EXPECT_TRUE(game.log.Saw("GMTool: on watched ad reward"));

  Preferences::SetString("SONGS_DAILY_QUEST", "1|2");
  for (const char* line : {"appsflyerid", "syncline", "forcesendnotification", "deletesongquestid", "testconfig 0",
                           "cleardata", "closegm"}) {
    EXPECT_EQ(Answer(line), "") << line;
  }
  EXPECT_EQ(game.log.TakeErrors("ID = "), 1);
  EXPECT_FALSE(Preferences::HasKey("SONGS_DAILY_QUEST") || IsQuitting() || IsOn());
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "preferences.json"));

  const auto isSaved = [] { return std::filesystem::exists(DataFolder() / "playerprofile"); };
  EXPECT_FALSE(isSaved());
  // Commands still work here although closegm has turned the console off.
  Answer("savedata");
  EXPECT_TRUE(isSaved());
  // Unlike with 0, switching the test config on drops the saved profile and asks the game to quit.
  Answer("testconfig 1");
  EXPECT_TRUE(!isSaved() && IsQuitting() && Preferences::GetInt("PREF_ENABLE_TEST_CONFIG") == 1);
}

TEST(Commands, ReachASongUnderWay) {
  Game game;
  game.StartWithConsole();
  const Ref<GameManager> manager = GameManager::Instance();
  manager->SetSongToPlay(manager->songData->songList.front(), "test", {}, state::SONG_DIFFICULTY::EASY);
  ui::UIHost::Instance()->LoadEngineScene("MainGame");
  // A reference to the static member, which is filled once the scene has loaded; a copy taken here
  // could stay null.
  const auto& board = gameplay::InGameUIController::instance;
  ASSERT_TRUE(game.host.StepUntil([&] { return board && board->gameplayState == gameplay::GameplayState::READY; }));
  const auto imagesShown = [] {
    return std::ranges::count_if(Scene::FindComponents<Image>(), [](const auto& image) { return image->IsEnabled(); });
  };
  // Hidden first, so that the command, which switches the line, has to show exactly one more
  // image.
  board->ShowSyncLine(false);
  const auto before = imagesShown();
  Answer("syncline");
  EXPECT_EQ(imagesShown(), before + 1);
  EXPECT_EQ(Answer("gameplay.gmsetautoplay on"), "");
  EXPECT_EQ(game.log.TakeErrors("set autoplay:: True"), 1);
  EXPECT_TRUE(IsOn()) << "The console outlasts the scene";
}

TEST(GMDialog, OpensFromTheConsolesBoxAndListsTheLog) {
  Game game;
  game.StartWithConsole();
  game.host.Advance(0.6f);
  EXPECT_FALSE(Scene::Root().Find("GMDialog"));
  game.Look("gm_box");
  const Rect box = Scene::FindComponent<GMCommandMobileConsole>()->startRect;
  // The box and the tap count y from opposite edges of the screen, so y is turned over, and 15
  // moves the tap inside the box. On a screen 1000 high, a box whose largest y is 100 is tapped at
  // 915.
  game.host.Tap({box.Center().x, Screen::Size().y - box.max.y + 15});
  game.Look("gm_menu");
  EXPECT_EQ(game.ui.TextOf("ServerLine"), "Server: " + Settings::Server() + "/v3");
  EXPECT_EQ(game.ui.TextOf("DownloaderLine"), "WebClient");

  game.ui.Tap("Log");
  EXPECT_TRUE(game.ui.Sees("  --> First Debug\n"));
  game.Look("gm_log");
  game.ui.Tap("Clear");
  Log::Write(LogType::Exception, "It broke", "a test");
  game.ui.Tap("Trace");
  EXPECT_EQ(game.host.Clipboard(), "It broke\n<---a test");
  EXPECT_TRUE(game.ui.Sees("  --> Check Add Trace\n"));
  EXPECT_EQ(game.log.TakeErrors(), 2);

  game.ui.Tap("ToMenu");
  game.ui.Tap("A/B tests");
  // With no tests set up the editors have nothing to edit, and going through them must leave no
  // fields behind.
  for (const char* editor : {"Data", "Events", "Weights", "JSON"}) game.ui.Tap(editor);
  EXPECT_FALSE(game.ui.Sees("Editor0") || game.ui.Sees("NoOption")) << "There are no tests";
  game.ui.Tap("CloseGM");
  // The tap has to reach the home screen, which shows that the closed dialog no longer covers it.
  game.ui.Tap("Profile");
  EXPECT_TRUE(game.ui.WaitFor("UIUserProfile"));
}

TEST(GMDialog, TheLogKeepsItsNewestRowsAndShowsThemAfterAShift) {
  Game game;
  game.StartWithConsole();
  game.OpenPanel("Log");
  EXPECT_TRUE(game.ui.Sees("  --> First Debug\n"));

  const GMLogCapture& capture = *Scene::FindComponent<GMLogCapture>();
  for (size_t i = 1; i <= GMLogCapture::kMaxRows + 1; ++i) Log::Info("line {}", i);
  game.host.Step(2);
  ASSERT_EQ(capture.RowCount(), GMLogCapture::kMaxRows);
  EXPECT_EQ(capture.Line(0).text, "line 2");
  EXPECT_EQ(capture.Line(GMLogCapture::kMaxRows - 1).text, fmt::format("line {}", GMLogCapture::kMaxRows + 1));
  EXPECT_FALSE(game.ui.Sees("  --> First Debug\n"));
  EXPECT_TRUE(game.ui.Sees("  --> line 2\n"));
}

TEST(GMDialog, TheLogDropsItsOldestRowsWhenTheirTextFillsItsRoom) {
  Game game;
  game.StartWithConsole();
  const GMLogCapture& capture = *Scene::FindComponent<GMLogCapture>();
  game.OpenPanel("Log");
  // Lines of uneven length, so that the text wraps at different places.
  std::vector<std::string> logged;
  for (int i = 0; i < 200; ++i) {
    logged.push_back(fmt::format("{} {}", i, std::string(size_t(1000 + i * 37 % 9000), char('a' + i % 26))));
    Log::Info("{}", logged.back());
  }
  // A line longer than the whole store keeps its start, and the store holds.
  Log::Info("{}", std::string(GMLogCapture::kTextBytes + 5, 'z'));
  ASSERT_LT(capture.RowCount(), logged.size());
  // The last row is the oversized line. Of the 200 others the newest ones remain, so with 50 kept,
  // row 0 holds logged[150].
  const size_t kept = capture.RowCount() - 1;
  for (size_t row = 0; row < kept; ++row) EXPECT_EQ(capture.Line(row).text, logged[logged.size() - kept + row]);
  EXPECT_EQ(capture.Line(kept).text, std::string(GMLogCapture::kMaxLineBytes, 'z'));
}

// The figures fit a limit of 100 UTF-16 units for the arrow, the line and its line break. 6 + 93 +
// 1 = 100 is shown whole; é makes it 101, so one leading space goes. The musical note takes two
// units, and the last 100 would begin with its second half, so it is left out whole.
TEST(GMDialog, ALongLineKeepsItsEndAndItsCharactersWhole) {
  const auto shown = [](const std::string& line) { return ListItemData({LogType::Log, line}).Name; };
  const std::string fits(93, 'a'), tail(98, 'b');
  EXPECT_EQ(shown(fits), "  --> " + fits + "\n");
  EXPECT_EQ(shown(fits + "é"), " --> " + fits + "é\n... (limit show)");
  EXPECT_EQ(shown("🎵" + tail), tail + "\n... (limit show)");
}

constexpr char kTests[] = R"({"servers": {"remoteConfig": {"ABtest": [{"dataVersion": 0, "data": [
  {"abName": "AB_TEST_SYNCLINE", "state": "STOP", "percentOps": [40, 30, 30], "listData": ["a", "b", "c"]},
  {"abName": "CONFIG_PROFILE_NAME", "state": "PAUSED", "listData": ["one", "two"]}]}]}}})";

TEST(GMDialog, EachOpeningOfTheTestsGivesTheStatesAnew) {
  Game game(kTests);
  game.StartWithConsole();
  game.OpenPanel("A/B tests");
  Dropdown& states = *game.ui.Find("State")->Get<Dropdown>();
  // Spoils the list by hand, so that the states can be right again only if opening the panel fills
  // it anew.
  states.SetOptions({"PAUSED"});
  game.ui.Tap("ToMenu");
  game.ui.Tap("A/B tests");
  EXPECT_THAT(states.Options(), testing::ElementsAre("FOCUS", "STOP", "RUN"));
  game.ui.Tap("State");
  game.ui.Tap("RUN");
  EXPECT_EQ(state::RemoteConfigs().GetListAllAbtest()->at(0)->state, "RUN");
}

TEST(GMDialog, ATestInAStateOffTheListKeepsItWhenShownAfterAnother) {
  Game game(kTests);
  game.StartWithConsole();
  game.OpenPanel("A/B tests");
  EXPECT_EQ(game.ui.TextOf("State"), "STOP");
  game.ui.Tap("Test");
  game.ui.Tap("CONFIG_PROFILE_NAME");
  // PAUSED is not among the choices, so the list still shows the state of the test before. That
  // leftover must not be written into this test.
  EXPECT_EQ(game.ui.TextOf("State"), "STOP");
  EXPECT_EQ(state::RemoteConfigs().GetListAllAbtest()->at(1)->state, "PAUSED");
}

TEST(GMDialog, EditedTestsHoldFromTheNextStart) {
  const test::TempFolder folder;
  InOwnProcess([&] {
    Game game(kTests, folder.Path());
    game.StartWithConsole();
    // An amount no new player has, so that its absence in the second run shows the wipe.
    Answer("addcoin 90000");
    game.OpenPanel("A/B tests");
    EXPECT_EQ(game.ui.TextOf("ProfileName"), "Profile name: one, two");
    EXPECT_EQ(game.ui.TextOf("State"), "STOP");
    EXPECT_TRUE(game.ui.Sees("Option2") && !game.ui.Sees("Option3"));
    game.ui.Tap("Option1");
    game.ui.Type("Editor1", "edited");
    game.Look("gm_ab");
    game.ui.Tap("Weights");
    game.ui.Type("Editor0", "7");
    // A letter makes the weight unreadable, which is logged, and the 7 before it is what the next
    // run finds.
    game.host.Type("x");
    EXPECT_GT(game.log.TakeErrors("is not a whole number"), 0);
    game.ui.Tap("State");
    game.ui.Tap("FOCUS");
    game.ui.Tap("Test");
    // Leaves the edited test for the other one before applying, so the edits must already be held
    // outside the fields.
    game.ui.Tap("CONFIG_PROFILE_NAME");
    game.ui.Tap("Apply and wipe");
    EXPECT_TRUE(IsQuitting());
  });
  InOwnProcess([&] {
    // Given the same settings again, so the edited values have to come from the folder and win
    // over them.
    Game game(kTests, folder.Path());
    game.Start();
    EXPECT_TRUE(GM_ABTest::IsManualSetConfigFB());
    EXPECT_LT(Record().coin, 90000);
    EXPECT_EQ(state::AbtestController::Instance()->GetDataOptionAb(state::ABName::AB_TEST_SYNCLINE), "edited");
    const state::AbTestList& tests = *state::RemoteConfigs().GetListAllAbtest();
    EXPECT_THAT(tests.at(0)->percentOps, testing::ElementsAre(7, 30, 30));
    EXPECT_EQ(tests.at(1)->state, "PAUSED");
  });
}

TEST(GMDialog, AServerThatAcceptsItsKeyHoldsFromTheNextStart) {
  constexpr char kRefusedKey[] = R"({"devtools": {"developmentKey": "refused"}})";
  const test::TempFolder folder;
  InOwnProcess([&] {
    Game game(kRefusedKey, folder.Path());
    game.StartWithConsole();
    game.OpenPanel("Content server");
    game.Look("gm_server");
    game.ui.Tap("Dev");
    game.host.Advance(8);
    EXPECT_GT(game.log.TakeErrors(), 0);
    // A refused key must neither be stored nor end the run, so another server can be tried in the
    // same dialog.
    EXPECT_FALSE(IsQuitting() || SecureStore::GetString("lumo_key") == "refused");
    game.ui.Tap("Staging");
    EXPECT_TRUE(game.host.StepUntil(IsQuitting));
  });
  InOwnProcess([&] {
    // The setting still holds the refused key, so the accepted one comes from what the first run
    // stored.
    Game game(kRefusedKey, folder.Path());
    game.StartWithConsole();
    EXPECT_EQ(content_sdk::LumoSDK::Instance()->AccessKey(), "w7ntkz2e4rmv");
    game.OpenPanel("ToMenu");
    EXPECT_EQ(game.ui.TextOf("ServerLine"), "Server: " + Settings::Server() + "/staging/v3");
  });
}

}  // namespace
}  // namespace tessaly::devtools
