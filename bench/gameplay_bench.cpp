#include <benchmark/benchmark.h>

#include "bench/support/allocations.h"
#include "bench/support/figures.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "platform/audio/mixer.h"
#include "platform/graphics/renderer.h"
#include "songs/backing/audio_bg_ctrl.h"
#include "songs/catalog/song_config_data.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/game_manager.h"
#include "support/game/game.h"
#include "support/sound.h"
#include "ui/host/ui_host.h"

namespace tessaly::bench {
namespace {

using gameplay::Gameplay;
using gameplay::InGameUIController;
using gameplay::NoteSimple;

/// The first shipped song at HARD, started.
class HardSong : public test::Game {
 public:
  HardSong() {
    StartAtHome();
    songs::AudioEffectManager::Instance()->StopBG(true);
    const Ref<state::GameManager> manager = state::GameManager::Instance();
    manager->SetSongToPlay(manager->songData->GetSongDataItemById(1), "song_list", state::GAME_PLAY_MODE::NORMAL,
                           state::SONG_DIFFICULTY::HARD);
    ui::UIHost::Instance()->LoadEngineScene("MainGame");
    host.StepUntil([this] {
      Draw();
      return InGameUIController::instance && Board().gameplayState == gameplay::GameplayState::READY;
    });
    Board().PlayAutoGame();
    host.Advance(2);
  }

  static InGameUIController& Board() { return *InGameUIController::instance; }
  void Draw() { RenderFrame(list, 1080, 1920); }

  /// Where to tap now; none while the lowest tile is still above the line.
  static std::optional<Vec2> DueTap() {
    const Vec2 middle = Board().GetLastNoteCanTouch()->GetTransformCenterNote().WorldPosition();
    if (middle.y > Board().PerfectLineY()) return std::nullopt;
    return Board().noteCamera->WorldToScreen(middle);
  }

 private:
  DrawList list;
};

void FramesOfASong(benchmark::State& state) {
  HardSong game;
  std::vector<double> milliseconds;
  int quietFrames = 0, quietFramesThatAllocate = 0;
  for (auto _ : state) {
    std::optional<Vec2> finger;
    Ref<gameplay::NoteMulti> held;
    while (Gameplay::instance->GetNumTileConsumed() < Gameplay::instance->GetTotalNotes()) {
      if (!Gameplay::instance->IsRunning()) throw Error("The run was lost");
      const std::optional<Vec2> due = HardSong::DueTap();
      if (finger && (due || !held || held->IsMoveCompleted())) {
        game.host.Release(*std::exchange(finger, std::nullopt));
      } else if (due) {
        held = HardSong::Board().GetLastNoteCanTouch().As<gameplay::NoteMulti>();
        game.host.Press(*(finger = due));
      }

      const int newestTile = HardSong::Board().GetLastNoteGenerate()->TileIndex();
      const int64_t allocations = Allocations();
      const double took = MillisecondsOf([&] {
        game.host.Step();
        game.Draw();
      });
      if (Input::Touches().empty() && HardSong::Board().GetLastNoteGenerate()->TileIndex() == newestTile) {
        ++quietFrames;
        quietFramesThatAllocate += Allocations() > allocations;
      }
      milliseconds.push_back(took);
    }
  }
  Report({"frame in play before rasterising, 99th percentile", Percentile(milliseconds, 0.99), 1, "ms",
          fmt::format("median {:.2f} ms, worst {:.1f} ms", Median(milliseconds), Percentile(milliseconds, 1))});
  Report({"frames without a touch or a new tile that allocate", double(quietFramesThatAllocate), 0, "",
          fmt::format("of {}", quietFrames)});
}
BENCHMARK(FramesOfASong)->Iterations(1);

void TapToSound(benchmark::State& state) {
  HardSong game;
  Gameplay::instance->audioBackground->SetVolume(0);
  for (auto _ : state) {
    game.host.StepUntil([] { return HardSong::DueTap().has_value(); });
    game.host.Press(*HardSong::DueTap());
    game.host.Step();
    Report({"frame that reads a tap to its first sample", 1000 * test::Listen(game.host, 0.1f).Onset(),
            1000.0 * kMixBlockFrames / kMixRate, "ms", "the target is one audio block"});
  }
}
BENCHMARK(TapToSound)->Iterations(1);

}  // namespace
}  // namespace tessaly::bench
