// Linked with the game's own `main`, this looks in after each frame that is shown, and tells when things happened.
// The setting `watch.playSeconds` makes it go on from the home screen into a song; without it, it quits there.
#include <set>

#include "bench/support/process.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "home/ui_main_menu.h"
#include "platform/data/settings.h"
#include "platform/scene/scene.h"
#include "progression/cards/song_actions.h"
#include "songs/level/level_data_model.h"
#include "state/counter.h"
#include "state/game_manager.h"

namespace tessaly::bench {
namespace {

using gameplay::InGameUIController;

constexpr double kSecondsAtHome = 2, kLongestRun = 120;

bool IsHomeInSight() {
  const auto menu = Scene::FindComponent<home::UIMainMenu>();
  return menu && menu->GroupCanvas().alpha > 0;
}

bool IsStartTileReady() {
  const auto tile = Scene::FindComponent<gameplay::NoteStart>();
  return tile && tile->GetNode().Find("Center/Invitation")->IsActiveInHierarchy();
}

/// Tiles that begin together are one group.
double CountTileGroups() {
  std::set<float> times;
  for (const auto& note : state::GameManager::Instance()->sessionLevel->noteData) times.insert(note->timeAppear);
  return double(times.size());
}

class Watcher {
 public:
  void OnFrameShown() {
    now = ClockSeconds();
    if (now > began + kLongestRun) return Engine::Current().RequestQuit();
    (this->*step)();
  }

 private:
  void Reached(const char* moment, void (Watcher::*next)()) {
    Tell(moment, since = now);
    step = next;
  }

  void FirstFrame() { Reached("firstFrame", &Watcher::AwaitHome); }

  void AwaitHome() {
    if (!IsHomeInSight()) return;
    Reached("homeFrame", &Watcher::ChooseSong);
    if (PlaySeconds() == 0) Engine::Current().RequestQuit();
  }

  void ChooseSong() {
    if (now < since + kSecondsAtHome) return;
    progression::StartSong(progression::FindSong(Settings::Get("watch.song", 1)), state::SONG_DIFFICULTY::HARD,
                           "song_list", "song_list");
    Reached("songChosen", &Watcher::AwaitStartTile);
  }

  void AwaitStartTile() {
    if (!IsStartTileReady()) return;
    Reached("startTile", &Watcher::Play);
    Tell("tileGroups", CountTileGroups());
    state::Session().autoPlay = true;
    InGameUIController::instance->PlayAutoGame();
  }

  void Play() {
    if (now < since + PlaySeconds()) return;
    if (state::Counter::score > 0) Tell("peakMemory", Megabytes("VmHWM:"));
    Engine::Current().RequestQuit();
  }

  static float PlaySeconds() { return Settings::Get("watch.playSeconds", 0.f); }

  void (Watcher::*step)() = &Watcher::FirstFrame;
  const double began = ClockSeconds();
  double now = 0, since = 0;
};

}  // namespace
}  // namespace tessaly::bench

struct SDL_Renderer;
extern "C" void __real_SDL_RenderPresent(SDL_Renderer* renderer);

/// The linker sends the game's calls of SDL_RenderPresent here.
extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
  static tessaly::bench::Watcher watcher;
  __real_SDL_RenderPresent(renderer);
  watcher.OnFrameShown();
}
