// The whole game, for the tests of the first run and of the home screen's dialogs.
#pragma once

#include <fmt/format.h>

#include "home/intro/catalog_intro.h"
#include "state/constants/game_constant.h"
#include "support/analytics_files.h"
#include "support/game/game.h"
#include "support/screenshot.h"
#include "ui/host/ui_host.h"

namespace tessaly::test {

/// Settings that put every player into one A/B test, with `data` as the text of its option.
inline std::string InAbTest(std::string_view name, std::string_view data = "") {
  return fmt::format(R"({{"servers": {{"remoteConfig": {{"ABtest": [{{"dataVersion": {}, "data": [{{"abName": "{}",
      "state": "FOCUS", "percentOps": [100], "eventName": ["drawn"], "listData": ["{}"]}}]}}]}}}}}})",
                     state::GameConstant::AB_TEST_DATA_MODEL_VERSION, name, data);
}

struct Player : Game {
  using Game::Game;

  /// Taps, and waits for what moves to come to rest.
  void Press(std::string_view target) {
    ui.Tap(target);
    host.Advance(0.8f);
  }

  void Swipe(std::string_view target, float distance) {
    ui.Swipe(target, {distance, 0});
    host.Advance(0.8f);
  }

  int EventCount(const std::string& name) const { return int(std::ranges::count(EventNames(), name)); }

  /// Takes a screenshot when SCREENSHOTS names a folder.
  void Look(const std::string& name) { Screenshot(host, name); }
};

/// Stands on the intro's first page.
struct FirstRun : Player {
  explicit FirstRun(const std::string& settings = "") : Player(settings) {
    Start();
    host.Advance(0.3f);
  }

  home::CatalogIntro& Intro() const {
    return *ui::UIHost::Instance()->GetHandler("UIFirstUse")->GetNode().GetInChildren<home::CatalogIntro>(Search::All);
  }
};

/// Stands on the home screen.
struct AtHome : Player {
  explicit AtHome(const std::string& settings = "") : Player(settings) { StartAtHome(); }

  void Open(const std::string& dialog) {
    ui::UIHost::Instance()->ShowDialog(dialog);
    Settle();
  }

  static bool IsOpen(const std::string& dialog) { return ui::UIHost::Instance()->IsShowingDialog(dialog); }
};

}  // namespace tessaly::test
