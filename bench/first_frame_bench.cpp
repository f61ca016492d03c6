#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "app/wiring.h"
#include "platform/host/window_host.h"
#include "support/engine_test.h"
#include "support/virtual_display.h"

namespace tessaly::bench {
namespace {

/// Leaves at once: closing down is no part of starting.
[[noreturn]] void FrameShown() { _exit(EXIT_SUCCESS); }

/// Runs `start` in a process of its own, so that nothing is loaded or cached yet.
double SecondsOf(const std::function<void()>& start) {
  const auto began = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    Guarded("the first frame", start);
    _exit(EXIT_FAILURE);
  }
  int status = -1;
  waitpid(child, &status, 0);
  if (status != 0) throw Error("No frame was shown");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void ShowBareWindow() {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 540, 960, SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return;
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  FrameShown();
}

void FirstFrame(benchmark::State& state, const char* scene) {
  const test::VirtualDisplay display;
  const test::TempFolder folder;
  const auto showGame = [&] {
    WindowHost host({folder.Path()});
    app::Wire();
    Scene::LoadNow(scene);
    host.RunFrame();
    FrameShown();
  };
  SecondsOf(showGame);  // Fills the disk's and the graphics driver's caches.

  double bare = 0, game = 0;
  for (auto _ : state) {
    bare += SecondsOf(ShowBareWindow);
    const double seconds = SecondsOf(showGame);
    game += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["times_a_bare_window"] = game / bare;
  state.SetLabel("target: at most 1.5 times");
}
BENCHMARK_CAPTURE(FirstFrame, Gallery, "Gallery")->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly::bench
