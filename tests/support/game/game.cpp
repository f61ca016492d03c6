/*
 * Runs the whole game for a test by stepping frames until a scene or screen reaches the wanted
 * state. The constructor wires the app, Launch loads the home scene, and Start waits out the
 * splash, launching first only when no scene is loaded yet. StartAtHome therefore launches by
 * itself, steps in to clear the popups, and leaves the rest to Start.
 */
#include "support/game/game.h"

#include "app/wiring.h"
#include "platform/base/text.h"
#include "platform/storage/preferences.h"
#include "progression/tables/config_popup_model.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "state/tutorial_step.h"
#include "ui/ui_fixture.h"

namespace tessaly::test {

using namespace state;

Game::Game(const std::string& settings, const std::filesystem::path& dataFolder, uint64_t seed)
    : host({dataFolder.empty() ? ownFolder.Path() : dataFolder, settings}, seed) {
  app::Wire();
}

void Game::Launch() { Scene::LoadNow(SceneName::HOME); }

void Game::Start() {
  if (Scene::Name().empty()) Launch();
  // A Retry node ends the wait as well, so a failed start throws at once instead of after the full
  // limit.
  host.StepUntil([] { return !Scene::Find("Splash") || Scene::Find("Splash/Retry"); }, 90);
  if (Scene::Find("Splash")) throw Error("The game did not start: {}", Join(ui.Texts(), " | "));
  Settle();
}

void Game::StartAtHome(bool withPopups) {
  SetTutorialStep(state::TutorialStep::Finished);
  Launch();
  if (!withPopups && host.StepUntil([] { return bool(GameManager::Instance()->dailyPopup); }, 90)) {
    GameManager::Instance()->dailyPopup->Clear();
  }
  Start();
}

void Game::Settle() { test::Settle(host); }

std::string Game::CurrentScreen() const {
  const Ref<ui::UIHostScreen> screen = ui::UIHost::Instance()->CurrentScreen;
  return screen && screen->State() != ui::UIState::HIDE ? screen->ClassName() : "";
}

bool Game::WaitForScreen(const std::string& name, float limit) {
  if (!host.StepUntil([&] { return CurrentScreen() == name; }, limit)) return false;
  Settle();
  return true;
}

std::vector<std::string> Game::TextFaultsInEveryLanguage(const std::function<void()>& show) {
  return test::TextFaultsInEveryLanguage(host, show);
}

}  // namespace tessaly::test
