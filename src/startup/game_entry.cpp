// The end of the start-up in `GameInitializer`: the services, the sign-in and the first screen.
#include "account/cloud/parse_cloud_ctrl.h"
#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "ads/ads_manager.h"
#include "core/localization/localization_manager.h"
#include "core/net/geo_location_manager.h"
#include "home/ui_main_menu.h"
#include "platform/device/device.h"
#include "platform/storage/preferences.h"
#include "platform/web/web.h"
#include "player/player_data_service.h"
#include "rooms/nx_network_manager.h"
#include "songs/sound/midi_player.h"
#include "startup/game_initializer.h"
#include "startup/ui_splash_scene.h"
#include "state/constants/game_constant.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"
#include "telemetry/analytic_service.h"
#include "telemetry/notifications/notification_console.h"
#include "telemetry/services/firebase_manager.h"
#include "telemetry/user_properties_tracker.h"
#include "ui/host/ui_host.h"

namespace tessaly::startup {
namespace {

using namespace state;
using account::FacebookManager;
using account::OnlineService;
using telemetry::AnalyticService;
using ui::UIHost;

constexpr float kBetweenServicesSeconds = 0.01f;
// Counted from the start of the sign-in; after this the game opens without waiting for its answer.
constexpr float kSignInSeconds = 10;
constexpr float kAfterSignInSeconds = 1;
constexpr float kAccountWaitSeconds = 10;

/// In order: each may use those before it.
constexpr void (*kServices[])() = {
    [] { player::PlayerDataService::Instance()->Init(); },
    [] {
      ads::AdsManager::Instance()->Init();
      // The key and the time limit come from the configuration, so the services must not start
      // before it is loaded.
      ads::AdHelper::Instance()->Initialize(Configs().KeyAndroidIronSource,
                                            telemetry::UserPropertiesTracker::Instance());
      ads::AdHelper::Instance()->TimeAdsLimit = Configs().AdsLimitTime;
    },
    [] {
      songs::MidiPlayer::Instance()->Initialize();
      songs::MidiPlayer::Instance()->CopySoundFirstTime();
    },
    [] {
      // The parser set on the initializer is preferred, and the scene is searched only without
      // one; one of the two has to exist.
      const Ref<GameInitializer> start = Scene::FindComponent<GameInitializer>();
      (start && start->localParser ? start->localParser : Scene::FindComponent<account::LocalParserInitialize>())
          ->Init();
    },
    [] { telemetry::NotificationConsole::Instance()->Init(); },
    [] {
      rooms::NxNetworkManager::Instance()->Init();
      core::GeoLocationManager::Instance()->Initialize();
    },
};

void ReportFirstLevel() {
  // Level 3, for instance, is sent as an event named "level_3" and again as the value of a common
  // event.
  const int level = player::Record().level;
  AnalyticService::AppsFlyerLogEvent(fmt::format("level_{}", level));
  AnalyticService::AppsFlyerLogEvent("af_level_achieved",
                                     {{TrackingParams::af_level, level}, {"fb_level", level}, {"level_up", level}});
}

void DetectSystemLanguage() {
  using core::LocalizationManager;
  const std::string_view name = LanguageName(Device::Language());
  Log::Info("Detect language {}", name);
  // Every language name that begins with "Chinese" shares one column. A language without a column
  // falls back to index 0.
  const std::string_view column = name.starts_with("Chinese") ? "Chinese" : name;
  LocalizationManager::ChangeIndexLocal(LocalizationManager::FindLanguage(column).value_or(0));
}

}  // namespace

// Runs beside the loading of songs and quests. OnStep6 awaits both, so FinalStep begins only after
// the last service has started.
Routine GameInitializer::OnStep6Routine() {
  for (const auto& start : kServices) {
    // Comparing addresses singles out the first entry, so the six services have five pauses
    // between them.
    if (&start != kServices) co_await Seconds(kBetweenServicesSeconds);
    start();
  }
}

// Leads to AccessGame in one of three ways: directly when offline, through the sign-in's
// callbacks, or through the time limit when those stay silent.
void GameInitializer::FinalStep() {
  if (state::IsFirstRun()) AnalyticService::LogEvent(TrackingName::FN_loading_end);
  Preferences::Save();
  UpdateStepProgress();
  if (!Web::IsReachable()) return AccessGame();
  // The limit starts before the sign-in, so a sign-in that never answers cannot hold the splash.
  StartRoutine(ICheckTimeoutInitFacebook());
  FacebookManager::Instance()->Init({this, &GameInitializer::OnSocialNetworkReady});
}

Routine GameInitializer::ICheckTimeoutInitFacebook() {
  co_await Seconds(kSignInSeconds);
  AccessGame();
}

Routine GameInitializer::IDelayAccessGame() {
  co_await Seconds(kAfterSignInSeconds);
  AccessGame();
}

void GameInitializer::OnSocialNetworkReady() {
  // Without a login the game opens at once. With one, the online service is tried next: its
  // success opens the game after a further second, its failure without delay.
  if (!FacebookManager::Instance()->IsLogin()) return AccessGame();
  OnlineService::Instance()->LoginParse({this, [this] { StartRoutine(IDelayAccessGame()); }},
                                        {this, &GameInitializer::AccessGame});
}

void GameInitializer::AccessGame() {
  // The time limit and the sign-in can both arrive here. The exchange returns the old value, so
  // the first call passes and later ones return.
  if (std::exchange(isAccessGame, true)) return;
  Log::Info("AccessGame at {:.3f} s", Time::Real() - startTime);
  if (const Ref<Node> dialog = GameManager::Instance()->GMUI) dialog->SetActive(Configs().ForceGM);
  // From here the log follows the configuration; the line above still appears because OnCreated
  // switched logging on.
  Log::SetEnabled(Configs().ForceGM);
  UpdateFinalProgress();
  AnalyticService::AppsFlyerLogEvent("af_login");
  // Registered before a screen is shown, because this callback is what hides the splash.
  UIHost::RegisterOnShowUIComplete({this, &GameInitializer::OnShowUIComplete});
  // A returning player waits for the account and then sees the main menu; a first run goes on
  // below to its own screen.
  if (!state::IsFirstRun()) return void(StartRoutine(CheckVersionGame()));

  AnalyticService::LogEvent(TrackingName::FN_game_start);
  ReportFirstLevel();
  UIHost::Instance()->ShowScreen("UIFirstUse");
  DetectSystemLanguage();
}

Routine GameInitializer::CheckVersionGame() {
  // No version is compared here. The wait ends at once when ULS is below 1, and otherwise when the
  // account service is ready or the ten seconds are over; the menu opens in each case.
  const double deadline = Time::Now() + kAccountWaitSeconds;
  co_await Until([&] {
    return RemoteConfigs().ULS < 1 || OnlineService::Instance()->IsULSInitialized || Time::Now() >= deadline;
  });
  OpenMainMenu();
}

void GameInitializer::OnShowUIComplete(ui::UIHostBase&, const Values&) {
  splashScreen->GetNode().SetActive(false);
  // Removed after the first screen, so that later screens do not come back to the splash.
  UIHost::RemoveOnShowUIComplete({this, &GameInitializer::OnShowUIComplete});
}

void GameInitializer::OpenMainMenu() {
  UIHost::Instance()->ShowScreen<home::UIMainMenu>({home::UIMainMenu::Layout::SongList});
}

void GameInitializer::OpenStore() {
  // The address comes from the remote values, so it can change without a new build.
  Device::OpenAddress(telemetry::FirebaseManager::GetStringValueRemoteConfig(GameConstant::KEY_GET_STORE_ANDROID));
  Engine::Current().RequestQuit();
}

}  // namespace tessaly::startup
