// Phones that run the account services against one server on loopback.
#pragma once

#include "account/cloud/parse_cloud_ctrl.h"
#include "account/cloud/record_links.h"
#include "account/online_service.h"
#include "account/sign_in/firebase_auth_service.h"
#include "account/social/facebook_manager.h"
#include "backend/servers.h"
#include "core/bus/message_bus.h"
#include "core/hub/vel_sdk.h"
#include "platform/data/settings.h"
#include "player/config_user_level.h"
#include "state/game_manager.h"
#include "support/screenshot.h"
#include "support/test_server.h"
#include "ui/ui_fixture.h"

namespace tessaly::account {

using core::MessageBusType;
using player::Record;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The game's servers. `On` scripts single paths over them.
class Server : test::TempFolder, public test::TestServer {
 public:
  Server() : TestServer((Settings::Load(""), backend::MakeServers(backend::ServerConfig::FromSettings(Path())))) {}
};

struct Setup {
  int uls = 1;
  /// More members of the settings' object.
  std::string settings{};
};

/// One start of the game in a data folder, as far as the account needs it.
class Phone : public Object {
 public:
  Phone(const test::TempFolder& folder, const std::string& server, const Setup& setup = {})
      : host({folder.Path(),
              fmt::format(R"({{"server":"{}"{}{}}})", server, setup.settings.empty() ? "" : ",", setup.settings)}) {
    test::LoadShippedTexts();
    state::RemoteConfigs().ULS = setup.uls;
    auto& levels = state::GameManager::Instance()->configUserLevel = std::make_shared<player::ConfigUserLevel>();
    levels->LoadFromString("header\n1\t0\t100\t0\t0\t\n2\t100\t200\t0\t0\t\n3\t300\t500\t0\t0\t\n");
    player::PlayerDataService::cloud = std::make_unique<AccountCloudSave>();

    Templates::Instantiate("Services/Core");
    Templates::Instantiate("Services/Account")->Get<LocalParserInitialize>()->Init();
    core::VelSDK::AutoStart();
    ui::UIHost::Instance();
    for (int kind = 2007; kind <= 2015; ++kind) {
      core::MessageBus::Subscribe(MessageBusType(kind), {this, [this, kind](const core::Message&) { heard[kind]++; }});
    }
    // As in the game, the hub has signed in by the time that the record loads.
    host.Step(10);
    player::PlayerDataService::Instance()->Init();
    Wait();
    heard.clear();
  }

  ~Phone() override {
    // The social network's replies are logged as errors, good ones included.
    log.TakeErrors("Friends:");
    log.TakeErrors("CallbackGetInformation:");
  }

  /// Long enough for a chain of requests and a dialog's motion.
  void Wait() { host.Advance(0.7f); }

  /// Answers the sign-in dialog with its button "Create" or "Enter".
  void AnswerDialog(std::string_view button, std::string_view name, std::string_view password = "open sesame") {
    ASSERT_TRUE(ui.WaitFor("NameField"));
    ui.Type("NameField", name);
    ui.Type("PasswordField", password);
    ui.Tap(button);
    Wait();
  }

  void SignIn(std::string_view button, std::string_view name, Provider provider = Provider::Facebook) {
    Online().LoginProvider(provider, "test");
    AnswerDialog(button, name);
    // An account that another device has linked is refused first, and then switched to.
    log.TakeErrors("encountered an error: HTTP/1.1 409");
  }

  /// Gives "success", "failure", or nothing while the login waits.
  std::shared_ptr<std::string> LogInToCloud() {
    const auto outcome = std::make_shared<std::string>();
    Online().LoginParse(Unowned([outcome] { *outcome += "success"; }), Unowned([outcome] { *outcome += "failure"; }));
    Wait();
    return outcome;
  }

  /// Records a result as the end of a song does, and saves it to the cloud.
  void Play(int songId, int score, int stars, int crowns) {
    player::PlayerDataService::Instance()->SetPlayerSong(
        {.id = songId, .star = stars, .crown = crowns, .score = score, .difficultyStar = {stars, 0, 0, 0}});
    Record().Set(Record().coin, Record().coin + score);
    Online().UpdateBestScore(songId, score);
    player::PlayerDataService::Instance()->ForceSave(true, true);
    Wait();
  }

  template <class Dialog>
  Ref<Dialog> Open(const Values& args = {}) {
    ui::UIHost::Instance()->ShowDialog<Dialog>(args);
    Wait();
    return ui::UIHost::Instance()->GetHandler<Dialog>();
  }

  /// Fails for a text that is cut off or overlaps in any language; `show`, when given, brings up anew in each language
  /// what sets its texts as it shows. With SCREENSHOTS set to a folder, also takes one in each language.
  void CheckLooks(const std::string& name, const std::function<void()>& show = {}) {
    const auto& languages = core::LocalizationManager::IndexLocalization();
    for (int language = languages.size(); language-- > 0;) {
      core::LocalizationManager::ChangeIndexLocal(languages[language].index);
      if (show) show();
      host.Step(3);
      test::Screenshot(host, fmt::format("{}_{}", name, languages[language].name));
      EXPECT_THAT(ui.TextFaults(), IsEmpty()) << name << " in " << languages[language].name;
    }
  }

  static OnlineService& Online() { return *OnlineService::Instance(); }
  static bool IsCovered() { return ui::UIHost::Loading()->isLoading; }
  /// How often a message has been posted since the last question.
  int Heard(MessageBusType kind) { return std::exchange(heard[int(kind)], 0); }

  test::LogWatch log;
  HeadlessHost host;
  test::UiDriver ui{host};

 private:
  std::map<int, int> heard;
};

class AccountTest : public testing::Test {
 protected:
  Server server;
  test::TempFolder first, second;
};

}  // namespace tessaly::account
