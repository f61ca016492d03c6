#include <benchmark/benchmark.h>

#include "bench/support/figures.h"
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
    for (int frame = 0; frame < kFrames; ++frame) {
      list.velocity.y = frame < kFrames / 2 ? 3500 : -3500;
      game.host.Step();
      RenderFrame(drawn, 1080, 1920);
    }
  };
  // The best of several, since the first also rasterises the covers and the letters.
  return std::min({MillisecondsOf(run), MillisecondsOf(run), MillisecondsOf(run)}) / kFrames;
}

void ScrollingWith5000SongsAgainst50(benchmark::State& state) {
  test::Game game;
  game.StartAtHome();
  std::vector<double> few, many;
  for (auto _ : state) {
    few.push_back(ScrollingFrame(game, 50));
    many.push_back(ScrollingFrame(game, 5000));
  }
  Report({"scrolling 5,000 songs, against 50", Median(many) / Median(few), 1.2, "x",
          fmt::format("{:.2f} ms a frame against {:.2f} ms", Median(many), Median(few))});
}
BENCHMARK(ScrollingWith5000SongsAgainst50)->Iterations(5);

/// The worst case: one letter, which most of the songs have.
void SearchIn5000Songs(benchmark::State& state) {
  test::Game game;
  game.StartAtHome();
  home::UIMainMenu& menu = ShowCatalog(game, 5000);
  menu.OnSearchButtonClicked();
  game.host.Advance(1);
  home::SongSearch& search = *menu.GetNode().GetInChildren<home::SongSearch>();
  std::vector<double> milliseconds;
  for (auto _ : state) {
    milliseconds.push_back(MillisecondsOf([&] {
      search.OnSearchTextFieldChange("e");
      game.host.Step();
    }));
  }
  Report({"search in 5,000 songs", Median(milliseconds), 16, "ms",
          fmt::format("{} results; the first took {:.1f} ms", search.searchResult.Count(), milliseconds.front())});
}
BENCHMARK(SearchIn5000Songs)->Iterations(50);

}  // namespace
}  // namespace tessaly::bench
