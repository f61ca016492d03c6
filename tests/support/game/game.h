// The whole game on the headless host, started as `main` starts it.
//
//     TEST(Shop, SellsASong) {
//       test::Game game;
//       game.StartAtHome();
//       game.ui.Tap("Canon in D");
//
// A process holds one game. For a restart, give the same folder to a game in each `InOwnProcess`.
#pragma once

#include "support/ui_driver.h"

namespace tessaly::test {

class Game {
  /// First, so that it outlasts the engine.
  TempFolder ownFolder;

 public:
  /// `settings` is JSON to merge over the shipped ones; without a folder the game gets an empty one. Nothing runs yet.
  explicit Game(const std::string& settings = "", const std::filesystem::path& dataFolder = {}, uint64_t seed = 1);
  /// A return to the home screen without a popup is logged as an error, and is none.
  ~Game() { log.TakeErrors("no popup satisfy any condition"); }

  /// Loads the first scene and runs no frame.
  void Launch();
  /// Launches and runs until the splash has given way to the first screen. Throws when it does not.
  void Start();
  /// As a player who has finished the first run. The home screen's popups stay away unless asked for.
  void StartAtHome(bool withPopups = false);

  /// Runs frames until no screen, dialog or scene loads or moves.
  void Settle();
  /// The class of the current screen; empty when there is none, or it is hidden.
  std::string CurrentScreen() const;
  bool WaitForScreen(const std::string& name, float limit = 30);

  /// The labels in sight that are cut off or overlap, in any shipped language; `show` brings up anew in each language
  /// what sets its texts as it shows.
  std::vector<std::string> TextFaultsInEveryLanguage(const std::function<void()>& show = {});

  LogWatch log;
  HeadlessHost host;
  UiDriver ui{host};
};

}  // namespace tessaly::test
