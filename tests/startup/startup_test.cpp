/*
 * Starts the whole game against in-process servers and checks what the player meets: the splash,
 * the first screen, the songs, the error message and its Retry. A test builds a Game, may then put
 * a Proxy between it and the servers or silence paths on a real connection, and then launches. The
 * Game comes first because the servers are made from the settings it loads. Most cases run in a
 * process of their own, and those that need an earlier start's files pass the same folder to each
 * Game, so the order of their rounds matters.
 */
#include <mutex>

#include "backend/servers.h"
#include "core/localization/localization_manager.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "platform/base/text.h"
#include "platform/canvas/label.h"
#include "platform/data/assets.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/web/web.h"
#include "progression/tables/config_daily_reward.h"
#include "songs/catalog/song_config_data.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"
#include "support/analytics_files.h"
#include "support/game/game.h"
#include "support/screenshot.h"
#include "support/sound.h"
#include "support/test_server.h"

namespace tessaly::startup {
namespace {

using namespace state;
using test::Game;
using test::InOwnProcess;
using testing::IsEmpty;

// Songs come from the songdataconfig.txt table on this route, and from /v3/search on the other.
constexpr char kTableRoute[] = R"({"usingLumo":false})";

/// Stands between the game and its in-process servers, to note its requests and to answer some itself.
class Proxy {
 public:
  using Override = std::function<std::optional<HttpReply>(const HttpRequest&)>;

  // The installed handler holds its own copies of `answer` and of the pointer to the notes, so a
  // temporary Proxy goes on answering after it is destroyed. The servers are made here, from the
  // settings in force at this moment.
  explicit Proxy(Override answer = {}) {
    Web::SetLocalServer([shared = shared, answer,
                         servers = backend::MakeServers(backend::ServerConfig::FromSettings(DataFolder() / "server"))](
                            const HttpRequest& request) {
      // Held until the reply is ready, so requests are served one at a time. An override must not
      // send a request through the proxy and wait for it, as the mutex is not recursive.
      const std::lock_guard lock(shared->mutex);
      // Noted before anything is answered, so a request that gets an error counts too. The 8 is
      // the length of "/config/": "/config/gameversion.txt" is kept as "gameversion.txt".
      if (request.Path().starts_with("/config/")) shared->files.push_back(request.Path().substr(8));
      const std::optional<HttpReply> reply = answer ? answer(request) : std::nullopt;
      return reply ? *reply : servers(request);
    });
  }

  const std::vector<std::string>& ConfigFiles() const { return shared->files; }

 private:
  // Owned jointly by the Proxy and its handler, since either may outlive the other.
  struct Shared {
    std::mutex mutex;
    std::vector<std::string> files;
  };
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

// Matches the exact path; a path that isn't in the map gives nullopt, which the Proxy passes on to
// the real servers.
Proxy::Override Answering(std::map<std::string, HttpReply> replies) {
  return [replies](const HttpRequest& request) {
    return replies.contains(request.Path()) ? std::optional(replies.at(request.Path())) : std::nullopt;
  };
}

// Takes the built-in version file and adds one to the chosen field, so that just this table looks
// newer than the game's own copy.
HttpReply VersionsWithRaised(int GameVersionModel::*field) {
  auto versions = FromJson<GameVersionModel>(*Assets::Read("server/config/gameversion.txt"));
  ++(versions.*field);
  return HttpReply::Json(ToJson(versions));
}

/// The real servers on the wire, so that a path can be made to stay silent.
struct WiredServers {
  // The address is known as soon as `wire` is built, which lets the settings be written before
  // Open has made the servers.
  std::string GameSettings() const { return fmt::format(R"({{"server":"{}"}})", wire.Address()); }
  /// Once the game's settings are loaded.
  void Open() { servers = backend::MakeServers(backend::ServerConfig::FromSettings(folder.Path())); }

  test::TempFolder folder;
  HttpHandler servers;
  // Looks up `servers` at each request, so it sees what Open stores later; Open must therefore run
  // before a request gets this far. It captures `this`, so the object must stay where it is. Being
  // declared last, it is destroyed first, while the handler and folder it uses still exist.
  test::TestServer wire{[this](const HttpRequest& request) { return servers(request); }};
};

/// The settings that put the player in one A/B test.
std::string InTest(const char* name, const char* data, bool usingLumo = true) {
  // Doubled braces are literal ones to fmt. Name and data go in unescaped, so neither may hold a
  // quote or a backslash.
  return fmt::format(R"({{"usingLumo":{},"servers":{{"remoteConfig":{{"ABtest":[{{"data":[)"
                     R"({{"abName":"{}","listData":["{}"]}}]}}]}}}}}})",
                     usingLumo, name, data);
}

int SongCount() { return GameManager::Instance()->songData->Count(); }

TEST(Startup, ANewPlayerSeesTheSplashCountUpAndThenTheFirstUseScreen) {
  Game game;
  game.Launch();
  std::vector<int> shown;
  // Samples the label on each step until the splash is gone. The check for the splash comes first,
  // because its label goes with it.
  game.host.StepUntil([&] {
    if (!Scene::Find("Splash")) return true;
    const std::string text = Scene::Find("Splash/Percent")->Get<Label>()->Text();
    // Drops the last character before parsing: "45%" gives 45.
    shown.push_back(*ParseInt(text.substr(0, text.size() - 1)));
    return false;
  });
  EXPECT_TRUE(std::ranges::is_sorted(shown));
  EXPECT_EQ(shown.back(), 100);
  EXPECT_EQ(game.CurrentScreen(), "UIFirstUse");
  EXPECT_TRUE(game.log.Saw("LoadLocalFirst - checking version: localVersion=1 resourcesVersion="));
  EXPECT_FALSE(Configs().IsReview) << "A game that is not under review asks for a rating";
  EXPECT_THAT(test::EventNames(),
              testing::IsSupersetOf({"FN_After_Splash_Screen", "FN_Loading_Start", "FN_Loading_End"}));
  EXPECT_THAT(test::EventNames("attribution"), testing::IsSupersetOf({"af_login", "level_1", "af_level_achieved"}));
}

TEST(Startup, AReturningPlayerGetsHomeOnEitherRouteWithOrWithoutAServer) {
  for (const char* route : {"true", "false"}) {
    // Each string is a piece of JSON put into the settings below: no server, offline, or an
    // address that nobody answers. With two routes that makes six starts.
    for (const std::string& network : {std::string(R"("server":"")"), std::string(R"("offline":true)"),
                                       R"("server":")" + test::TestServer::DeadAddress() + '"'}) {
      InOwnProcess([&] {
        Game game(fmt::format(R"({{"usingLumo":{},{}}})", route, network));
        game.StartAtHome();
        EXPECT_EQ(game.CurrentScreen(), "UIMainMenu") << route << network;
        EXPECT_GE(SongCount(), 16);
        // Errors are expected where the network fails; with an empty server the log is left as it
        // is.
        if (network != R"("server":"")") game.log.TakeErrors();
      });
    }
  }
}

TEST(Startup, APackagedSongPlaysToItsResultOnEitherRouteWhileTheServerRefusesConnections) {
  using gameplay::InGameUIController;
  for (const bool usingLumo : {true, false}) {
    InOwnProcess([&] {
      Game game(fmt::format(R"({{"usingLumo":{},"server":"{}"}})", usingLumo, test::TestServer::DeadAddress()));
      game.StartAtHome();
      Session().autoPlay = true;
      // The title and its button are in different nodes of one row, so the loop climbs from the
      // title until an ancestor has a "Play" below it. It relies on there being one.
      const Node* row = game.ui.ScrollTo("Twinkle, Twinkle").Get();
      while (!row->Find("Play")) row = row->Parent();
      game.ui.Tap(*row->Find("Play"));
      game.ui.Tap("Easy");
      // A reference, not a copy: the board may not exist yet, and the wait below has to see it
      // appear.
      const auto& board = InGameUIController::instance;
      ASSERT_TRUE(
          game.host.StepUntil([&] { return board && board->gameplayState == gameplay::GameplayState::READY; }, 30))
          << Join(game.ui.Texts(), " | ");
      board->PlayAutoGame();
      game.host.Advance(3);
      EXPECT_FALSE(test::Listen(game.host, 1).IsSilent()) << usingLumo;
      // The song may end at a prompt or go straight to the result, so both stop the wait and the
      // prompt is tapped away if it is there.
      const auto ended = [&] { return game.ui.Sees("Back to the music") || game.CurrentScreen() == "UIResultScreen"; };
      ASSERT_TRUE(game.host.StepUntil(ended, 180));
      if (game.ui.Sees("Back to the music")) game.ui.Tap("Back to the music");
      EXPECT_TRUE(game.WaitForScreen("UIResultScreen"));
      EXPECT_EQ(Session().result.Star, 3) << usingLumo;
      game.log.TakeErrors();
    });
  }
}

TEST(Startup, ASilentContentServiceHoldsTheSplashNoLongerThanItsTimeOut) {
  // First the whole service is silent, then the search alone while the rest answers.
  for (const char* silentPath : {"/v3/*", "/v3/search"}) {
    InOwnProcess([&] {
      WiredServers server;
      server.wire.On(silentPath).Silence();
      Game game(server.GameSettings());
      // Must follow the Game, which loads the settings the servers are made from, and precede the
      // start, which sends requests.
      server.Open();
      game.StartAtHome();
      // One wait of ten fits between these limits. A login and a search that each waited in turn
      // would take twenty.
      EXPECT_GT(Time::Real(), 10) << silentPath;
      EXPECT_LT(Time::Real(), 15) << silentPath;
      EXPECT_GE(SongCount(), 16);
    });
  }
}

TEST(Startup, AServerSilentOnEveryPathHoldsTheSplashForItsWaitsAndTheGameStartsOnItsOwnCopies) {
  const test::TempFolder folder;
  // Both rounds share the folder. The first is a new player's; it ends by storing a finished
  // tutorial, which sends the second to the main menu.
  for (const char* screen : {"UIFirstUse", "UIMainMenu"}) {
    InOwnProcess([&] {
      WiredServers server;
      server.wire.On("*").Silence();
      Game game(server.GameSettings(), folder.Path());
      server.Open();
      game.Launch();
      std::vector<int> shown;
      game.host.StepUntil(
          [&] {
            if (!Scene::Find("Splash")) return true;
            const std::string text = Scene::Find("Splash/Percent")->Get<Label>()->Text();
            shown.push_back(*ParseInt(text.substr(0, text.size() - 1)));
            return false;
          },
          60);
      // The version file's stall, the content service's login and the remote configuration, one after the other.
      EXPECT_THAT(Time::Real(), testing::AllOf(testing::Gt(15 + 10 + 5), testing::Lt(32))) << screen;
      EXPECT_TRUE(std::ranges::is_sorted(shown));
      EXPECT_EQ(shown.back(), 100);
      EXPECT_EQ(game.CurrentScreen(), screen);
      EXPECT_GE(SongCount(), 16);
      game.log.TakeErrors();
      // Saved explicitly, as the next round runs in another process and knows just what is on
      // disk.
      state::SetTutorialStep(state::TutorialStep::Finished);
      Preferences::Save();
    });
  }
}

TEST(Startup, AnOverrideTableChangesSongsAndASilentOneIsLeftOut) {
  for (const bool silent : {false, true}) {
    InOwnProcess([&] {
      test::TestServer tables;
      const HttpReply table = HttpReply::Of("lumo_id\tBPM\ns1\t77\n", "text/plain");
      silent ? tables.On("/overrides").Silence(table) : tables.On("/overrides").Reply(table);
      Game game(InTest("AB_OVERRIDE_SONGDATA", tables.Url("/overrides").c_str()));
      // The search gives song "s1" the number 1 and a BPM of 120. The override finds it by "s1"
      // and sets 77, so 120 remaining shows that the override was left out.
      Proxy(Answering(
          {{"/v3/search", HttpReply::Json(R"({"data":[{"id":"s1","name":"One","song_params":[)"
                                          R"({"key":"tks2Id","value":"1"},{"key":"BPM","value":"120"}]}]})")}}));
      game.StartAtHome();
      EXPECT_EQ(GameManager::Instance()->songData->GetSongDataItemById(1)->BPM, silent ? 120 : 77);
      EXPECT_LT(Time::Real(), 20);
    });
  }
}

TEST(Startup, ATestsOwnTableIsKeptUnderItsAddressAndVersion) {
  const auto versions = FromJson<GameVersionModel>(*Assets::Read("server/config/gameversion.txt"));
  // The expected file name is the table's name without its extension, then the query with its
  // signs turned to underscores, then the built-in version: "questconfig.txt?b" becomes
  // "questconfig_b_" and the number.
  const std::tuple<const char*, const char*, std::string> cases[] = {
      {"AB_TEST_SONG", "{server}/config/songdataconfig.txt?v=2&c=1",
       fmt::format("songdataconfig_v_2_c_1_{}", versions.songData)},
      {"ABTEST_DAILY_QUEST_WITH_SONG", "{server}/config/questconfig.txt?b",
       fmt::format("questconfig_b_{}", versions.dailyQuest)}};
  for (const auto& [name, address, file] : cases) {
    const test::TempFolder folder;
    // The first start asks for two files; the second, on the same folder, finds the table already
    // kept and makes one request fewer.
    for (const size_t requests : {2, 1}) {
      InOwnProcess([&, name = name, address = address] {
        Game game(InTest(name, address, false), folder.Path());
        const Proxy proxy;
        game.StartAtHome();
        EXPECT_EQ(proxy.ConfigFiles().size(), requests) << name;
      });
    }
    EXPECT_TRUE(FileExists(folder.Path() / file)) << file;
  }
}

TEST(Startup, ANewGameConfigurationReplacesTheOldUnlessItIsUnreadable) {
  const test::TempFolder folder;
  const HttpReply versions = VersionsWithRaised(&GameVersionModel::config);
  // The rounds build on each other. "{" can't be parsed, so 25 stays and the new version isn't
  // taken as fetched; the next round therefore asks again and gets 20. By the third that version
  // is stored, so the 9 on offer is never taken.
  for (const auto& [served, maxLevel] : {std::pair{"{", 25}, {R"({"MaxLevel":20})", 20}, {R"({"MaxLevel":9})", 20}}) {
    InOwnProcess([&, served = served, maxLevel = maxLevel] {
      Game game("", folder.Path());
      Proxy(Answering({{"/config/gameversion.txt", versions}, {"/config/gameconfig.txt", HttpReply::Json(served)}}));
      game.StartAtHome();
      EXPECT_EQ(Configs().MaxLevel, maxLevel) << served;
      // The fallback is logged in the unreadable round alone, the one that expects 25.
      EXPECT_EQ(game.log.TakeErrors("using local game config"), maxLevel == 25);
    });
  }
}

TEST(Startup, ARaisedVersionFetchesExactlyThatTableOnceItCanBeHad) {
  const test::TempFolder folder;
  const HttpReply versions = VersionsWithRaised(&GameVersionModel::dailyReward);
  // One start on the shared folder, with this reply for the table and these requests in this
  // order.
  const auto start = [&](HttpReply table, int days, std::vector<std::string> downloads) {
    InOwnProcess([&] {
      Game game("", folder.Path());
      const Proxy proxy(Answering({{"/config/gameversion.txt", versions}, {"/config/dailyrewardconfig.txt", table}}));
      game.StartAtHome();
      EXPECT_EQ(proxy.ConfigFiles(), downloads);
      // Tells just one day from any other count, so the 7 passed below is not itself checked.
      EXPECT_EQ(GameManager::Instance()->dailyReward->Count() == 1, days == 1);
    });
  };
  const HttpReply oneDay = HttpReply::Of("header\n1\t5\t0\t0\n", "text/plain");
  // A 503 leaves the raised version unrecorded, so the second start asks for the table again. Once
  // that succeeds, the third needs the version file alone.
  start({.status = 503}, 7, {"gameversion.txt", "dailyrewardconfig.txt"});
  start(oneDay, 1, {"gameversion.txt", "dailyrewardconfig.txt"});
  start(oneDay, 1, {"gameversion.txt"});
}

TEST(Startup, AFailureShowsItsMessageAndRetryGetsThroughOnceTheCauseIsGone) {
  struct Case {
    const char* settings;
    std::map<std::string, HttpReply> replies;
    const char* message;
  };
  // Makes an entry for `replies` that raises one version, without which the bad table beside it
  // would not be requested.
  const auto raised = [](int GameVersionModel::*field) {
    return std::pair{"/config/gameversion.txt", VersionsWithRaised(field)};
  };
  const Case cases[] = {
      {"",
       {raised(&GameVersionModel::localization), {"/config/localization.txt", {.body = "junk"}}},
       "Failed to parse localization"},
      {"",
       {raised(&GameVersionModel::dailyQuest), {"/config/questconfig.txt", {.body = "header"}}},
       "Failed to connect"},
      {"", {{"/v3/search", HttpReply::Json(R"({"data":[]})")}}, "Failed to connect"},
      {kTableRoute,
       {raised(&GameVersionModel::songData), {"/config/songdataconfig.txt", {.body = "header\nnot a song"}}},
       "Failed to parse game config"},
      {kTableRoute,
       {raised(&GameVersionModel::songData), {"/config/songdataconfig.txt", {.body = "header\n"}}},
       "Failed to parse game config"},
  };
  for (const Case& failure : cases) {
    InOwnProcess([&] {
      Game game(failure.settings);
      Proxy(Answering(failure.replies));
      // The failure leaves the start as an exception, but the game stays usable: its message is
      // still on screen for the checks below and for Retry.
      EXPECT_THAT([&] { game.StartAtHome(); }, testing::ThrowsMessage<Error>(testing::HasSubstr(failure.message)));
      EXPECT_THAT(game.ui.TextFaults(), IsEmpty());
      test::Screenshot(game.host, "startup_failure");
      game.log.TakeErrors();

      // Replaces the failing handler with one that overrides nothing, so Retry reaches the real
      // servers.
      Proxy{};
      game.ui.Tap("Retry");
      EXPECT_TRUE(game.WaitForScreen("UIMainMenu")) << failure.message;
    });
  }
}

TEST(Startup, ADamagedLocalFileIsFetchedAgainAndOfflineItsFailureWaitsForRetry) {
  const test::TempFolder folder;
  // A sound first start fills the folder with the files that are damaged below.
  InOwnProcess([&] { Game("", folder.Path()).StartAtHome(); });
  // An unreadable version file counts as version 1 of everything, older than the built-in one that then takes its
  // place.
  const std::pair<const char*, const char*> kFiles[] = {{"gameversion", ""},
                                                        {"gameconfig", "Fail to load configuration file"},
                                                        {"localization", "Failed to parse localization"},
                                                        {"levelconfig", "Failed to connect"},
                                                        {"tabconfig", "Failed to connect"},
                                                        {"questconfig", "Failed to connect"}};
  for (const auto& [name, message] : kFiles) {
    const std::string text = *ReadTextFile(folder.Path() / name);
    // Offline comes first, and its Retry fetches the file again. Both rounds cut the text read
    // above, so they start from the same damage.
    for (const bool offline : {true, false}) {
      folder.Write(name, text.substr(0, text.size() / 2));
      InOwnProcess([&, name = name, message = message] {
        Game game(fmt::format(R"({{"offline":{}}})", offline), folder.Path());
        // The version file has no message because its damage doesn't stop a start, even offline.
        if (offline && *message) {
          EXPECT_THAT([&] { game.StartAtHome(); }, testing::ThrowsMessage<Error>(testing::HasSubstr(message))) << name;
          game.log.TakeErrors();
          Web::SetOffline(false);
          game.ui.Tap("Retry");
          EXPECT_TRUE(game.WaitForScreen("UIMainMenu")) << name;
        } else {
          game.StartAtHome();
        }
        // Looks up a real text, which shows that the localization table is loaded whichever file
        // was damaged.
        EXPECT_EQ(core::LocalizationManager::GetTextByID(27), "OK") << name;
        game.log.TakeErrors();
      });
    }
  }
}

TEST(Startup, APlaylistEndsWithTheRowsItHasWhenALaterPageFails) {
  Game game;
  Proxy([](const HttpRequest& request) -> std::optional<HttpReply> {
    if (request.Path() != "/v3/search") return std::nullopt;
    // Song `id` with a link to the page after it. The first request has no token and gets song 1
    // and "page1"; that token gets song 2 and "page2"; and "page2" fails, which leaves two songs.
    const auto page = [](int id) {
      return HttpReply::Json(fmt::format(R"({{"data":[{{"id":"s{0}","name":"Song {0}","song_params":[)"
                                         R"({{"key":"tks2Id","value":"{0}"}}]}}],"paging":{{"next":"?t=page{0}"}}}})",
                                         id));
    };
    // The token is in the query, so it is looked for in the full address and not in the path.
    return Contains(request.url, "page2") ? HttpReply{.status = 500} : page(Contains(request.url, "page1") ? 2 : 1);
  });
  game.StartAtHome();
  EXPECT_EQ(SongCount(), 2);
  EXPECT_EQ(GameManager::Instance()->songData->GetSongDataItemById(2)->priority, "0;1;2;3");
}

TEST(Startup, ADrawnOptionTakesEffectAndOutlastsARestart) {
  const test::TempFolder folder;
  // The first weights can draw only the second option, "9". The second weights would give "3", so
  // a 9 in that round must come from the stored draw.
  for (const char* weights : {"[0,100]", "[100,0]"}) {
    InOwnProcess([&] {
      Game game(fmt::format(R"({{"servers":{{"remoteConfig":{{"ABtest":[{{"dataVersion":0,"data":[
          {{"abName":"AB_CONTINUE_COUNTDOWN","state":"RUN","percentUserAb":101,"percentOps":{},"listData":["3","9"]}},
          {{"abName":"AB_HAPTIC_DEFAULT","listData":["Always"]}},
          {{"abName":"AB_TEST_SYNCLINE","listData":["x:0.25"]}}]}}]}}}}}})",
                            weights),
                folder.Path());
      game.StartAtHome();
      EXPECT_EQ(Configs().continueCountDown, 9);
      EXPECT_EQ(std::tuple(Configs().EnableHaptic, Configs().hapticState, GameManager::Instance()->hapticType),
                std::tuple(true, HapticState::ALWAYS, 0));
      EXPECT_EQ(std::pair(Configs().distanceChangeSyncLine, Configs().distanceForMiniSync), std::pair(250.f, 0.25f));
    });
  }
}

TEST(Startup, TheContentKeyStaysOutOfThePreferencesAndFollowsTheSettings) {
  const test::TempFolder folder;
  // Game and server get the same key each round, and the folder is shared. A first key remembered
  // from the earlier start would be refused by a server that accepts just the second.
  for (const char* key : {"first-key", "second-key"}) {
    InOwnProcess([&] {
      Game game(fmt::format(R"({{"LumoSetting":{{"accessKey":"{0}"}},"servers":{{"accessKeys":["{0}"]}}}})", key),
                folder.Path());
      game.StartAtHome();
      EXPECT_TRUE(game.log.Saw("Lumo SDK init successfully")) << key;
    });
    // Read after the process has ended, so that whatever it saved on its way out is covered too.
    EXPECT_THAT(*ReadTextFile(folder.Path() / "preferences.json"), Not(testing::HasSubstr(key)));
  }
}

}  // namespace
}  // namespace tessaly::startup
