#include <benchmark/benchmark.h>

#include <chrono>

#include "home/search/song_search.h"
#include "home/ui_main_menu.h"
#include "platform/graphics/renderer.h"
#include "songs/catalog/song_config_data.h"
#include "state/game_manager.h"
#include "support/game/game.h"
#include "ui/host/ui_host.h"

namespace tessaly::bench {
namespace {

/// Makes the home screen anew over a catalog of numbered copies of the shipped songs, all in the first tab.
home::UIMainMenu& ShowCatalog(test::Game& game, int count) {
  std::shared_ptr<songs::SongConfigData>& table = state::GameManager::Instance()->songData;
  const songs::SongList originals = table->songList;
  table = std::make_shared<songs::SongConfigData>();
  for (int index = 0; index < count; ++index) {
    const auto song = std::make_shared<songs::SongDataModel>(*originals[index % originals.size()]);
    song->ID = index + 1;
    song->name += fmt::format(" {}", song->ID);
    song->priority = "0";
    table->songList.push_back(song);
  }
  table->OnDataLoaded();

  ui::UIHost& host = *ui::UIHost::Instance();
  host.DestroyUI<home::UIMainMenu>();
  host.ShowScreen<home::UIMainMenu>();
  game.Settle();
  game.host.Advance(1);
  return *host.GetHandler<home::UIMainMenu>();
}

/// Milliseconds for a frame, drawing included, while the list runs down thirty rows and up again.
double ScrollingFrame(test::Game& game, int songs) {
  constexpr int kFrames = 240;
  ShowCatalog(game, songs);
  ScrollView& list = *game.ui.Find("Play")->GetInParents<ScrollView>();
  DrawList drawn;
  const auto run = [&] {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
      list.velocity.y = frame < kFrames / 2 ? 3500 : -3500;
      game.host.Step();
      RenderFrame(drawn, 1080, 1920);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
  };
  // The best of several, since the first also rasterises the covers and the letters.
  return std::min({run(), run(), run(), run()});
}

void ScrollingWith5000SongsAgainst50(benchmark::State& state) {
  test::Game game;
  game.StartAtHome();
  for (auto _ : state) {
    const double few = state.counters["ms_50"] = ScrollingFrame(game, 50);
    const double many = state.counters["ms_5000"] = ScrollingFrame(game, 5000);
    state.counters["ratio"] = many / few;
  }
  state.SetLabel("target: a ratio of at most 1.2");
}
BENCHMARK(ScrollingWith5000SongsAgainst50)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The worst case: one letter, which most of the songs have.
void SearchIn5000Songs(benchmark::State& state) {
  test::Game game;
  game.StartAtHome();
  home::UIMainMenu& menu = ShowCatalog(game, 5000);
  menu.OnSearchButtonClicked();
  game.host.Advance(1);
  home::SongSearch& search = *menu.GetNode().GetInChildren<home::SongSearch>();
  for (auto _ : state) {
    search.OnSearchTextFieldChange("e");
    game.host.Step();
  }
  state.counters["results"] = search.searchResult.Count();
  state.SetLabel("target: within a frame, 16 ms");
}
BENCHMARK(SearchIn5000Songs)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly::bench
