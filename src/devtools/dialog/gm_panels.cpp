/*
 * Offers two developer panels. The first submits a server address with its game key and, once they
 * are accepted, stores both and quits, so that the next start can use them. The second runs typed
 * console commands, calls cheats and steps through the haptic types. The haptic type lives in the
 * game manager, and the panel reads it again whenever it shows it.
 */
#include "devtools/dialog/gm_panels.h"

#include "content_sdk/lumo_sdk.h"
#include "devtools/console/cheats.h"
#include "devtools/console/console_commands.h"
#include "platform/device/device.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "state/constants/names.h"
#include "state/game_manager.h"

namespace tessaly::devtools {
namespace {

using namespace content_sdk::LumoConstant;

// Coins and diamonds share this amount; levels go up by one.
constexpr int kCheatAmount = 1000;

void AddCoins() { cheats::AddCoins(kCheatAmount); }
void AddDiamonds() { cheats::AddDiamonds(kCheatAmount); }
void AddLevel() { cheats::AddLevels(1); }

}  // namespace

REGISTER_CLASS(GM_Lumo);
REGISTER_CLASS(GM_Gameplay);

void GM_Lumo::Reflect(Type<GM_Lumo>& type) {
  type.Field("ipfProduction", &GM_Lumo::ipfProduction)
      .Field("ipfStaging", &GM_Lumo::ipfStaging)
      .Field("ipfDev", &GM_Lumo::ipfDev)
      .Method("OnClick_Production", &GM_Lumo::OnClick_Production)
      .Method("OnClick_Staging", &GM_Lumo::OnClick_Staging)
      .Method("OnClick_Dev", &GM_Lumo::OnClick_Dev)
      .Method("OnClick_Cancel", &GM_Lumo::OnClick_Cancel);
}

void GM_Lumo::OnStarted() {
  ipfProduction->SetText(API_BASE_URL());
  ipfStaging->SetText(API_BASE_URL_STAGING());
  ipfDev->SetText(API_BASE_URL_DEV());
}

// Each button pairs an address with the key of the same environment, and the key is read from the
// settings at the click.
void GM_Lumo::OnClick_Production() { SwitchServer(API_BASE_URL(), Settings::Text("devtools.productionKey")); }
void GM_Lumo::OnClick_Staging() { SwitchServer(API_BASE_URL_STAGING(), Settings::Text("devtools.stagingKey")); }
void GM_Lumo::OnClick_Dev() { SwitchServer(API_BASE_URL_DEV(), Settings::Text("devtools.developmentKey")); }

void GM_Lumo::SwitchServer(const std::string& address, const std::string& gameKey) {
  // Address and key are captured by copy, because the callback may run after the references passed
  // in here have ended.
  const auto keep = [address, gameKey] {
    Log::Info("Switch server and game key successful");
    Preferences::SetString(state::PlayerPrefsName::LUMO_SERVER, address);
    SecureStore::SetString(state::PlayerPrefsName::LUMO_KEY, gameKey);
    // Saving has to come before the quit request, or the new address could be lost with the
    // session.
    Preferences::Save();
    Engine::Current().RequestQuit();
  };
  // A refusal is only logged: nothing is stored and the app keeps running on its present server.
  content_sdk::LumoSDK::Instance()->SubmitSwitching(
      address, gameKey, [](const std::string& error) { Log::Error("{}", error); }, {this, keep});
}

void GM_Gameplay::Reflect(Type<GM_Gameplay>& type) {
  type.Field("inputCommand", &GM_Gameplay::inputCommand)
      .Field("textHolder", &GM_Gameplay::textHolder)
      .Field("haptic", &GM_Gameplay::haptic)
      .Method("OnExe", &GM_Gameplay::OnExe)
      .Method("clickAddCoin", &AddCoins)
      .Method("clickAddDiamond", &AddDiamonds)
      .Method("clickAddLevel", &AddLevel)
      .Method("clickClearAll", &cheats::ClearAllAndQuit)
      .Method("clickCloseGM", &cheats::CloseConsole)
      .Method("CycleHaptic", &GM_Gameplay::CycleHaptic);
}

void GM_Gameplay::OnExe() {
  const std::string result = ConsoleCommands::ExecuteCommand(inputCommand->Text());
  Log::Warning("{}", result);
  // After a success the typed command stays in the field, ready to be run again; a failure empties
  // the field and puts a message in `textHolder`.
  if (!ConsoleCommands::IsFailure(result)) return;
  inputCommand->SetText("");
  textHolder->SetText("Command don't exit");
}

void GM_Gameplay::CycleHaptic() {
  // A reference, so the step changes the game manager's own value.
  int& type = state::GameManager::Instance()->hapticType;
  // `None` is never chosen: if it were 4, a value of 3 would step to 4 and go straight back to 0.
  if (++type >= int(HapticType::None)) type = 0;
  ShowHaptic();
}

void GM_Gameplay::ShowHaptic() {
  haptic->SetText(fmt::format("Haptic: {}", EnumName(HapticType(state::GameManager::Instance()->hapticType))));
}

}  // namespace tessaly::devtools
