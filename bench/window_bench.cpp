// The game as a player starts it: a new process with a real window, from the loading of its libraries on.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <map>
#include <sstream>

#include "bench/support/figures.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/tutorial_step.h"
#include "support/engine_test.h"
#include "support/virtual_display.h"

namespace tessaly::bench {
namespace {

/// One run of a program from bench/programs/, to its end.
class Launch {
 public:
  explicit Launch(const std::string& command) {
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // The shell's own start is left out by letting it tell the time.
    const test::CommandResult result = test::RunCommand(
        fmt::format(R"(LC_NUMERIC=C bash -c 'echo start $EPOCHREALTIME; exec "$0" "$@"' '{}'/{} 2>/dev/null)",
                    folder.string(), command));
    if (result.status != 0) throw Error("{} failed", command);
    std::istringstream lines(result.output);
    for (std::string name; lines >> name;) lines >> told[name];
  }

  double operator[](const std::string& name) const {
    if (!told.contains(name)) throw Error("The program did not get as far as {}", name);
    return told.at(name);
  }
  double MillisecondsTo(const std::string& moment) const { return 1000 * ((*this)[moment] - (*this)["start"]); }

 private:
  std::map<std::string, double> told;
};

/// A display, and the data folder of a player who has been through the first run.
class ReturningPlayer {
 public:
  ReturningPlayer() {
    folder.Write("data/preferences.json",
                 fmt::format(R"({{"{}": {}}})", state::PlayerPrefsName::TUTORIAL, int(state::TutorialStep::Finished)));
    // These also fill the disk's and the graphics driver's caches.
    Start();
    Launch("bare-window");
  }

  Launch Start(const std::string& watch = "{}") const {
    const std::string settings = folder.Write("settings.json", fmt::format(R"({{"watch": {}}})", watch));
    return Launch(fmt::format("watched-game --data-dir '{}/data' --settings '{}'", folder.Path().string(), settings));
  }

 private:
  test::VirtualDisplay display;
  test::TempFolder folder;
};

void ReportAgainstBare(std::string name, double game, double bare, double limit, const char* unit) {
  Report({std::move(name), game / bare, limit, "x", fmt::format("{0:.0f} {2} against {1:.0f} {2}", game, bare, unit)});
}

void StartUp(benchmark::State& state) {
  const ReturningPlayer player;
  std::vector<double> bare, first, home;
  for (auto _ : state) {
    bare.push_back(Launch("bare-window").MillisecondsTo("firstFrame"));
    const Launch game = player.Start();
    first.push_back(game.MillisecondsTo("firstFrame"));
    home.push_back(game.MillisecondsTo("homeFrame"));
  }
  ReportAgainstBare("start to the first frame, against a bare window", Median(first), Median(bare), 1.5, "ms");
  ReportAgainstBare("start to the home screen, against a bare window", Median(home), Median(bare), 4, "ms");
}
BENCHMARK(StartUp)->Iterations(11);

void IntoASong(benchmark::State& state) {
  // The sound of the choice, one poll for the samples, the pause after them, and the start tile's lock.
  constexpr double kFixedWaits = 0.3 + 0.25 + 1 + 0.5;
  // The level is built ten groups of tiles to a frame.
  constexpr double kWaitForAGroup = 1.0 / 60 / 10;
  const ReturningPlayer player;
  std::vector<double> waits, excesses;
  double peak = 0;
  int song = 0;
  for (auto _ : state) {
    const Launch game = player.Start(fmt::format(R"({{"song": {}, "playSeconds": 8}})", ++song));
    waits.push_back(game["startTile"] - game["songChosen"]);
    excesses.push_back(waits.back() - kFixedWaits - kWaitForAGroup * game["tileGroups"]);
    peak = std::max(peak, game["peakMemory"]);
  }
  ReportAgainstBare("peak memory in a song, against a bare window", peak, Launch("bare-window")["peakMemory"], 2, "MB");
  Report({"song chosen to start tile ready, over the fixed waits", Median(excesses), 0.3, "s",
          fmt::format("{:.2f} s in all", Median(waits))});
}
BENCHMARK(IntoASong)->Iterations(5);

}  // namespace
}  // namespace tessaly::bench
