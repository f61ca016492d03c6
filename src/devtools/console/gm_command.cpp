/*
 * Binds console names to functions and hands them to ConsoleCommands as one provider. Text that a
 * function returns is the console's answer; functions that return nothing are run for their
 * effect. Reflect gives each command its name, overloads and help, and RegisterOnce must run
 * before the names can be typed.
 */
#include "devtools/console/gm_command.h"

#include "ads/ad_helper.h"
#include "core/localization/localization_manager.h"
#include "devtools/console/cheats.h"
#include "devtools/console/console_commands.h"
#include "devtools/dialog/ui_gm_ui.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "platform/device/device.h"
#include "platform/device/quality.h"
#include "platform/services/attribution.h"
#include "platform/storage/preferences.h"
#include "player/player_data_service.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "telemetry/notifications/notification_console.h"
#include "ui/host/ui_host.h"

namespace tessaly::devtools {
namespace {

using core::LocalizationManager;
using namespace state::PlayerPrefsName;

std::string CheckQuality() { return fmt::format("{} ({})", EnumName(Quality::Level()), int(Quality::Level())); }

// Reads the level back after setting it, so the answer shows what is in force and not the number
// typed.
std::string SetQuality(int value) {
  Quality::SetLevel(value);
  return "Quality now set to: " + CheckQuality();
}

std::string InitAds() { return "Call Open Ads initialized"; }

std::string AdsFull() {
  ads::AdHelper::Instance()->ShowInterstitial({}, {});
  return "Call Open Ads Full";
}

// The returned text only says that the call was made. The outcome reaches the log through the two
// callbacks, which capture nothing and so may run at any later time.
std::string AdsReward() {
  ads::AdHelper::Instance()->ShowRewardVideo(
      false, ads::RewardType::Ruby, [] { Log::Info("GMTool: on watched ad reward"); },
      [] { Log::Info("GMTool: on failed watch video reward"); });
  return "Call Open Ads reward";
}

void ShowRating() { ui::UIHost::Instance()->ShowDialog("UIRatingPopup"); }
void ShowStorageFull() { ui::UIHost::Instance()->ShowDialog("UIMaxStorageCapacity"); }

void ShowSignIn() {
  if (state::RemoteConfigs().show_facebook_login) ui::UIHost::Instance()->ShowDialog("UIRecommendLoginFacebook");
}

void ShowSyncLine() {
  // Without a board, instance is empty and the command does nothing.
  if (const auto& board = gameplay::InGameUIController::instance) board->ShowSyncLine(true);
}

void DetectLanguage() {
  const std::string_view name = LanguageName(Device::Language());
  Log::Info("Detect language {}", name);
  // A language that is not found falls back to index 0.
  LocalizationManager::ChangeIndexLocal(LocalizationManager::FindLanguage(name).value_or(0));
}

void CheckNotifications() { telemetry::NotificationConsole::Instance()->CheckNotfication(); }
void LogAttributionId() { Log::Error("ID = {}", AttributionSdk::Instance().AttributionId()); }
void SaveData() { player::PlayerDataService::Instance()->ForceSave(true, true); }

// An unchanged value returns at once, so repeating the command wipes nothing. Otherwise the data
// files go first, then the new value is stored and saved, since the quit comes last and leaves no
// later step to do it.
void SwitchTestConfig(int value) {
  if (value == Preferences::GetInt(PREF_ENABLE_TEST_CONFIG)) return;
  cheats::ClearDataFiles();
  Preferences::SetInt(PREF_ENABLE_TEST_CONFIG, value);
  Preferences::Save();
  cheats::QuitWithoutSaving();
}

void DeleteQuestSongs() {
  Preferences::DeleteKey(SONGS_DAILY_QUEST);
  Preferences::Save();
}

}  // namespace

REGISTER_CLASS(GMCommand);

// The two Help entries share a key and are told apart by their number of arguments. The braces
// hold parameter names, brief and detail, in that order; without names the help shows bare types.
// Capitals matter for display alone, as names are looked up in lower case.
void GMCommand::Reflect(Type<GMCommand>& type) {
  type.Method("Help", &ConsoleCommands::GetAllCommandHelps, {{}, "Display all available command"})
      .Method("Help", &ConsoleCommands::GetCommandHelp, {{"command"}, "Display a specific command"})
      .Method("Quality", &SetQuality,
              {{"value"},
               "Change current quality settings.",
               "Params> 0: Fastest, 1: Fast, 2: Simple, 3: Good, 4: Beautiful, 5: Fantastic."})
      .Method("CheckQuality", &CheckQuality, {{}, "Get current quality settings."})
      .Method("InitAds", &InitAds, {{}, "AdsInitialized"})
      .Method("AdsFull", &AdsFull, {{}, "AdsFull"})
      .Method("AdsReward", &AdsReward, {{}, "AdsReward"})
      .Method("showrating", &ShowRating, {{}, "Show Rating Popup"})
      .Method("addcoin", &cheats::AddCoins, {{"n"}, "Cheat Coin and Diamond"})
      .Method("adddiamond", &cheats::AddDiamonds, {.parameters = {"n"}})
      .Method("closegm", &cheats::CloseConsole)
      .Method("unlocksong", &cheats::UnlockAllSongs, {{}, "Cheat Song"})
      .Method("addlevel", &cheats::AddLevels, {.parameters = {"a"}})
      .Method("changeLocalIndex", &LocalizationManager::ChangeIndexLocal, {.parameters = {"index"}})
      .Method("syncline", &ShowSyncLine, {{}, "Show SyncLine"})
      .Method("forcesendnotification", &CheckNotifications)
      .Method("detectLanguage", &DetectLanguage)
      .Method("PopUpMaxStorage", &ShowStorageFull)
      .Method("popupfacebookconnect", &ShowSignIn)
      .Method("appsflyerid", &LogAttributionId)
      .Method("clearpreference", &cheats::ClearPreferences)
      .Method("cleardata", &cheats::ClearDataFiles)
      .Method("clearall", &cheats::ClearAllAndQuit)
      .Method("testconfig", &SwitchTestConfig, {.parameters = {"val"}})
      .Method("savedata", &SaveData)
      .Method("deletesongquestid", &DeleteQuestSongs)
      .Method("opengm", &UIGMUI::Open);
}

// The guard matters because AddCommandProvider appends: a second pass would list each command
// twice. It looks at the slot and not at the registry, so a filled slot adds nothing to a fresh
// table from ExchangeCommands.
void GMCommand::RegisterOnce(std::unique_ptr<GMCommand>& slot) {
  if (slot) return;
  slot = std::make_unique<GMCommand>();
  ConsoleCommands::AddCommandProvider(slot.get());
}

}  // namespace tessaly::devtools
