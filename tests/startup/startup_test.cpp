#include <mutex>

#include "backend/servers.h"
#include "core/localization/localization_manager.h"
#include "platform/base/text.h"
#include "platform/canvas/label.h"
#include "platform/data/assets.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/web/web.h"
#include "progression/tables/config_daily_reward.h"
#include "songs/catalog/song_config_data.h"
#include "state/game_manager.h"
#include "support/analytics_files.h"
#include "support/game/game.h"
#include "support/test_server.h"

namespace tessaly::startup {
namespace {

using namespace state;
using test::Game;
using test::InOwnProcess;
using testing::IsEmpty;

constexpr char kTableRoute[] = R"({"usingLumo":false})";

/// Stands between the game and its in-process servers, to note its requests and to answer some itself.
class Proxy {
 public:
  using Override = std::function<std::optional<HttpReply>(const HttpRequest&)>;

  explicit Proxy(Override answer = {}) {
    Web::SetLocalServer([shared = shared, answer,
                         servers = backend::MakeServers(backend::ServerConfig::FromSettings(DataFolder() / "server"))](
                            const HttpRequest& request) {
      const std::lock_guard lock(shared->mutex);
      if (request.Path().starts_with("/config/")) shared->files.push_back(request.Path().substr(8));
      const std::optional<HttpReply> reply = answer ? answer(request) : std::nullopt;
      return reply ? *reply : servers(request);
    });
  }

  const std::vector<std::string>& ConfigFiles() const { return shared->files; }

 private:
  struct Shared {
    std::mutex mutex;
    std::vector<std::string> files;
  };
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

Proxy::Override Answering(std::map<std::string, HttpReply> replies) {
  return [replies](const HttpRequest& request) {
    return replies.contains(request.Path()) ? std::optional(replies.at(request.Path())) : std::nullopt;
  };
}

HttpReply VersionsWithRaised(int GameVersionModel::*field) {
  auto versions = FromJson<GameVersionModel>(*Assets::Read("server/config/gameversion.txt"));
  ++(versions.*field);
  return HttpReply::Json(ToJson(versions));
}

int SongCount() { return GameManager::Instance()->songData->Count(); }

TEST(Startup, ANewPlayerSeesTheSplashCountUpAndThenTheFirstUseScreen) {
  Game game;
  game.Launch();
  std::vector<int> shown;
  game.host.StepUntil([&] {
    if (!Scene::Find("Splash")) return true;
    const std::string text = Scene::Find("Splash/Percent")->Get<Label>()->Text();
    shown.push_back(*ParseInt(text.substr(0, text.size() - 1)));
    return false;
  });
  EXPECT_TRUE(std::ranges::is_sorted(shown));
  EXPECT_EQ(shown.back(), 100);
  EXPECT_EQ(game.CurrentScreen(), "UIFirstUse");
  EXPECT_THAT(test::EventNames(),
              testing::IsSupersetOf({"FN_After_Splash_Screen", "FN_Loading_Start", "FN_Loading_End"}));
  EXPECT_THAT(test::EventNames("attribution"), testing::IsSupersetOf({"af_login", "level_1", "af_level_achieved"}));
}

TEST(Startup, AReturningPlayerGetsHomeOnEitherRouteWithOrWithoutAServer) {
  for (const char* route : {"true", "false"}) {
    for (const std::string& network : {std::string(R"("server":"")"), std::string(R"("offline":true)"),
                                       R"("server":")" + test::TestServer::DeadAddress() + '"'}) {
      InOwnProcess([&] {
        Game game(fmt::format(R"({{"usingLumo":{},{}}})", route, network));
        game.StartAtHome();
        EXPECT_EQ(game.CurrentScreen(), "UIMainMenu") << route << network;
        EXPECT_GE(SongCount(), 16);
        if (network != R"("server":"")") game.log.TakeErrors();
      });
    }
  }
}

TEST(Startup, ARaisedVersionFetchesExactlyThatTableOnceItCanBeHad) {
  const test::TempFolder folder;
  const HttpReply versions = VersionsWithRaised(&GameVersionModel::dailyReward);
  const auto start = [&](HttpReply table, int days, std::vector<std::string> downloads) {
    InOwnProcess([&] {
      Game game("", folder.Path());
      const Proxy proxy(Answering({{"/config/gameversion.txt", versions}, {"/config/dailyrewardconfig.txt", table}}));
      game.StartAtHome();
      EXPECT_EQ(proxy.ConfigFiles(), downloads);
      EXPECT_EQ(GameManager::Instance()->dailyReward->Count() == 1, days == 1);
    });
  };
  const HttpReply oneDay = HttpReply::Of("header\n1\t5\t0\t0\n", "text/plain");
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
       {raised(&GameVersionModel::songData), {"/config/songdataconfig.txt", {.body = "header"}}},
       "Failed to parse game config"},
  };
  for (const Case& failure : cases) {
    InOwnProcess([&] {
      Game game(failure.settings);
      Proxy(Answering(failure.replies));
      EXPECT_THAT([&] { game.StartAtHome(); }, testing::ThrowsMessage<Error>(testing::HasSubstr(failure.message)));
      EXPECT_THAT(game.ui.TextFaults(), IsEmpty());
      game.log.TakeErrors();

      Proxy{};
      game.ui.Tap("Retry");
      EXPECT_TRUE(game.WaitForScreen("UIMainMenu")) << failure.message;
    });
  }
}

TEST(Startup, NoDamagedLocalFileStopsAStartEvenOffline) {
  const test::TempFolder folder;
  InOwnProcess([&] { Game("", folder.Path()).StartAtHome(); });
  for (const bool garble : {false, true}) {
    for (const char* name : {"gameversion", "gameconfig", "localization", "levelconfig", "tabconfig", "questconfig"}) {
      const std::string text = *ReadTextFile(folder.Path() / name);
      folder.Write(name, garble ? "\xFF{" + text : text.substr(0, text.size() / 2));
      InOwnProcess([&] {
        Game game(fmt::format(R"({{"offline":{}}})", garble), folder.Path());
        game.StartAtHome();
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
    const auto page = [](int id) {
      return HttpReply::Json(fmt::format(R"({{"data":[{{"id":"s{0}","name":"Song {0}","song_params":[)"
                                         R"({{"key":"tks2Id","value":"{0}"}}]}}],"paging":{{"next":"?t=page{0}"}}}})",
                                         id));
    };
    return Contains(request.url, "page2") ? HttpReply{.status = 500} : page(Contains(request.url, "page1") ? 2 : 1);
  });
  game.StartAtHome();
  EXPECT_EQ(SongCount(), 2);
  EXPECT_EQ(GameManager::Instance()->songData->GetSongDataItemById(2)->priority, "0;1;2;3");
}

TEST(Startup, ADrawnOptionTakesEffectAndOutlastsARestart) {
  const test::TempFolder folder;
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
  for (const char* key : {"first-key", "second-key"}) {
    InOwnProcess([&] {
      Game game(fmt::format(R"({{"LumoSetting":{{"accessKey":"{0}"}},"servers":{{"accessKeys":["{0}"]}}}})", key),
                folder.Path());
      game.StartAtHome();
      EXPECT_TRUE(game.log.Saw("Lumo SDK init successfully")) << key;
    });
    EXPECT_THAT(*ReadTextFile(folder.Path() / "preferences.json"), Not(testing::HasSubstr(key)));
  }
}

}  // namespace
}  // namespace tessaly::startup
