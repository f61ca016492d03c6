/*
 * Drives the start-up as a chain of awaited routines, from the splash to the hand-over in
 * FinalStep. The versions come first, then the configuration, then the content service, the texts
 * and the tables, whose addresses the configuration holds. Songs and quests come last, because the
 * A/B step can change where they come from. The wait for remote values and the start of the
 * services run beside this chain and are awaited before it ends. An exception in the chain ends in
 * InitializeGame, which shows a message and a retry button.
 */
#include "startup/game_initializer.h"

#include "account/cloud/parse_cloud_ctrl.h"
#include "content_sdk/base/utils.h"
#include "content_sdk/lumo_sdk.h"
#include "core/bus/message_bus.h"
#include "core/util/initial_setting_data.h"
#include "platform/host/screen.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "platform/web/web.h"
#include "startup/ab_options.h"
#include "startup/config_files.h"
#include "startup/config_tables.h"
#include "startup/song_catalog.h"
#include "startup/ui_splash_scene.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"
#include "telemetry/analytic_service.h"
#include "telemetry/services/firebase_manager.h"

namespace tessaly::startup {
namespace {

using namespace state;
using content_sdk::LumoSDK;
using telemetry::FirebaseManager;
using enum InitializeState;

constexpr float kRemoteConfigWaitSeconds = 5;
constexpr float kCdnWatchSeconds = 120;

void SetUpScreen() {
  constexpr int kWidth = 640;
  constexpr int kUsualHeight = 1136;
  Screen& screen = Engine::Use<Screen>();
  screen.targetFrameRate = 60;
  screen.keepAwake = true;
  // Narrower screens keep their own resolution; the picture is only ever scaled down.
  if (Screen::Width() <= kWidth) return;
  // A screen of 1080 by 1920 gives 1920 * 640 / 1080 = 1137, which is within 2 of the usual height
  // and becomes 1136. One of 1080 by 2400 gives 1422 and keeps it.
  const int height = Screen::Height() * kWidth / Screen::Width();
  Screen::SetResolution(kWidth, std::abs(height - kUsualHeight) <= 2 ? kUsualHeight : height);
}

void ApplyBuildSettings() {
  const auto build = Settings::Get<core::InitialSettingData>("BuildSetting");
  const Ref<GameManager> game = GameManager::Instance();
  const bool testing = Preferences::GetInt(PlayerPrefsName::PREF_ENABLE_TEST_CONFIG) == 1;
  // The addresses of the versions and the configuration are built from this, so it has to be set
  // before either is refreshed.
  game->configURL = testing ? build.testConfigUrl : build.androidUrl;
  GameManager::build_version = build.android_build_version;
  if (game->GMCommand) game->GMCommand->SetActive(false);
}

/// The developer dialog may have chosen another server and key. Its choice holds until the settings bring a new key.
void ChooseContentServer(LumoSDK& sdk) {
  using namespace PlayerPrefsName;
  constexpr char kSettingsKey[] = "lumo_key_of_settings";
  const std::string standard = content_sdk::LumoConstant::API_BASE_URL();
  const std::string settingsKey = content_sdk::LumoSetting::Load().accessKey;
  const std::string server = Preferences::GetString(LUMO_SERVER);
  const std::string key = SecureStore::GetString(LUMO_KEY);
  // If no settings key was recorded yet, the lookup falls back to the present one, and the stored
  // choice counts as still valid.
  if (!key.empty() && SecureStore::GetString(kSettingsKey, settingsKey) == settingsKey) {
    // A stored server that is not a valid endpoint is replaced by the standard one, while the
    // stored key is still used.
    return sdk.SetEndpoint(content_sdk::Utils::IsValidEndpoint(server) ? server : standard, key);
  }
  // The choice goes back to the standard server and the SDK's own key. The settings key is
  // recorded with them, so that a later start can tell whether it has changed.
  Preferences::SetString(LUMO_SERVER, standard);
  Preferences::Save();
  SecureStore::SetString(LUMO_KEY, sdk.AccessKey());
  SecureStore::SetString(kSettingsKey, settingsKey);
}

/// Setting it again would cost a refresh of the login for nothing.
void ChooseCdn() {
  // Called before the SDK starts, with the values at hand, and again when the remote values arrive
  // or the watch for them ends. A CDN value other than 1 means "aws".
  const std::string provider = RemoteConfigs().CDN == 1 ? "flex" : "aws";
  if (LumoSDK::Instance()->CDNProvider() != provider) LumoSDK::Instance()->SetCDNProvider(provider);
}

}  // namespace

REGISTER_CLASS(GameInitializer);

void GameInitializer::Reflect(Type<GameInitializer>& type) {
  type.Field("splashScreen", &GameInitializer::splashScreen).Field("localParser", &GameInitializer::localParser);
}

// Switched on at creation so that the whole start is logged; AccessGame later sets it from the
// configuration.
void GameInitializer::OnCreated() { Log::SetEnabled(true); }

void GameInitializer::OnStarted() {
  startTime = Time::Real();
  SetUpScreen();
  core::MessageBus::Instance()->Initialize();
  splashScreen->OnRetryClickedAction = {this, &GameInitializer::OnRetryGame};
  splashScreen->Initialize();

  const Ref<FirebaseManager> remote = FirebaseManager::Instance();
  remote->IsUsingManualConfig = Preferences::GetInt(PlayerPrefsName::MANUAL_AB_CONFIG) == 1;
  StartRoutine(remote->Init());
  StartRoutine(InitializeGame());
}

// Failures of the awaited steps end here. A StartupFailure brings a text written for the player,
// which is shown as it is; other exceptions are logged and shown as one general message.
Routine GameInitializer::InitializeGame() {
  try {
    co_await LoadEverything();
    FinalStep();
  } catch (const StartupFailure& failure) {
    OnInitFailed(failure.what());
  } catch (const std::exception&) {
    LogCurrentException("the start-up");
    OnInitFailed("Can't init game. Please restart game!");
  }
}

Routine GameInitializer::LoadEverything() {
  try {
    // A failure here does not end the start, since the refreshes below can still fetch both files
    // from the server.
    LoadLocalFirst();
  } catch (const std::exception& error) {
    Log::Warning("Going on without the built-in configuration: {}", error.what());
  }
  if (state::IsFirstRun()) telemetry::AnalyticService::LogEvent(TrackingName::FN_loading_start);
  ApplyBuildSettings();
  UpdateStepProgress();

  Enter(Init_Step2_CheckVersion, "OnStep2_InitializeGameVersions");
  co_await RefreshGameVersionsData();
  Enter(Init_Step3_GameConfig, "OnStep3_InitializeGameConfig");
  UpdateStepProgress();
  // The inner wait ends first, so the configuration is in place before the content service starts.
  co_await InitFlowLoadingData(co_await RefreshGameConfigData());
  Enter(Init_Step4_ConfigLocalization, "OnStep4_1_ConfigLocalization");
  co_await LoadLocalization();
  co_await OnStep5_FilesConfig();
  co_await OnStep6();
}

Routine GameInitializer::OnStep5_FilesConfig() {
  // Started ahead of the tables, so that the wait for remote values overlaps with their downloads.
  // The handle is kept for waitForDownloadSongConfig, which must not go on before the tests are
  // settled.
  abCheck = StartRoutine(waitDownloadFireBaseConfig());
  co_await LoadConfigTables({this, &GameInitializer::UpdateStepProgress});
}

Routine GameInitializer::OnStep6() {
  const RoutineHandle services = StartRoutine(OnStep6Routine());
  co_await waitForDownloadSongConfig();
  co_await services;
}

Routine GameInitializer::waitForDownloadSongConfig() {
  // The tests can override the song data and the address of the quests, so neither is loaded
  // before the groups are known.
  co_await abCheck;
  Enter(Init_Step5_ConfigSong, "OnStep5_ConfigSong");
  if (Settings::Get("usingLumo", true)) {
    co_await OnStep5_ConfigSong_Lumo(AbtestController::Instance()->GetDataOptionAb(ABName::AB_OVERRIDE_SONGDATA));
  } else {
    co_await OnStep5_ConfigSong_real();
  }
  UpdateStepProgress();
  co_await Step5_2_DownloadConfigQuest();
  UpdateStepProgress();
}

// Whether the configuration is fresh or an older local one makes no difference to what follows.
Routine GameInitializer::InitFlowLoadingData(bool) { co_await OnStep4_0_InitLumo(); }

Routine GameInitializer::OnStep4_0_InitLumo() {
  const Ref<LumoSDK> sdk = LumoSDK::Instance();
  ChooseContentServer(*sdk);
  ChooseCdn();
  // Whatever the answer is: without the service, the embedded playlists serve.
  bool answered = false;
  Object listener;
  // Added before Initialize, so that an immediate answer is not missed. The handler writes to a
  // flag in this routine's frame and must not be called once the routine has ended.
  sdk->OnResponse_Initialize.Add(&listener, [&](const auto&) { answered = true; });
  sdk->Initialize();
  // Not awaited: it watches for up to two minutes while the start goes on.
  StartRoutine(WaitUpdateLumoSDK_With_FirebaseConfig());
  // Kept against a stuck screen: the SDK heeds its time-out only between tries, and a silent server makes one try last
  // a minute.
  const double deadline = Time::Real() + ContentPatience();
  co_await Until([&] { return answered || Time::Real() >= deadline; });
}

Routine GameInitializer::WaitUpdateLumoSDK_With_FirebaseConfig() {
  const double deadline = Time::Real() + kCdnWatchSeconds;
  // When the time runs out the provider is still chosen again, from whatever values are there by
  // then.
  co_await Until([&] { return FirebaseManager::Instance()->remoteConfigOk || Time::Real() >= deadline; });
  ChooseCdn();
}

Routine GameInitializer::waitDownloadFireBaseConfig() {
  const Ref<FirebaseManager> remote = FirebaseManager::Instance();
  // Offline the deadline is the present moment, so the wait ends at once and the local values are
  // loaded below.
  const double deadline = Time::Now() + (Web::IsReachable() ? kRemoteConfigWaitSeconds : 0);
  co_await Until([&] { return remote->remoteConfigOk || Time::Now() >= deadline; });
  if (!remote->remoteConfigOk) {
    Log::Info("{}", Web::IsReachable() ? "TimeOut waitDownloadFireBaseConfig" : "run offline abtest system");
    remote->LoadLocalFirebaseConfig();
  }
  // Needed on both paths, because the groups are worked out from local values as well as from
  // remote ones.
  RunAbCheck();
}

void GameInitializer::RunAbCheck() {
  // The groups must be settled first, as the next call turns them into settings.
  AbtestController::Instance()->RunAbSystem(FirebaseManager::Instance()->remoteConfigOk);
  CheckABTestGameConfig();
}

void GameInitializer::Enter(InitializeState state, std::string_view name) {
  currentState = state;
  Log::Info("{} at {:.3f} s", name, Time::Real() - startTime);
}

// Ten calls make 100 percent: two in LoadEverything, five from the tables, one each after the
// songs and the quests, and one in FinalStep. A step added or removed has to be balanced
// elsewhere.
void GameInitializer::UpdateStepProgress() { splashScreen->ShowPercent(float(++dataStep * 10)); }

void GameInitializer::UpdateFinalProgress() {
  dataStep = 10;
  splashScreen->ShowPercent(100);
}

void GameInitializer::OnInitFailed(std::string_view errorMessage) {
  Log::Warning("The start failed after {:.3f} s: {}", Time::Real() - startTime, errorMessage);
  OnStorageFailed(errorMessage);
}

void GameInitializer::ShowUIInfo(bool isSuccess, std::string_view str) {
  if (!isSuccess) OnInitFailed(str);
}

void GameInitializer::OnStorageFailed(std::string_view errorMessage) {
  // Relies on the splash still being up, which holds until the first screen is shown and
  // OnShowUIComplete hides it.
  splashScreen->ShowMessage(errorMessage);
  splashScreen->ShowRetry(true);
}

// Goes back to the first step with a freshly loaded scene and does not resume at the one that
// failed. Files that were stored and are still current are then read from their local copies.
void GameInitializer::OnRetryGame() { Scene::Load(SceneName::HOME); }

}  // namespace tessaly::startup
