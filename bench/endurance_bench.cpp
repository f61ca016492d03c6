// What only shows after a while: memory that grows from song to song, and tiles that drift from their music.
#include <benchmark/benchmark.h>

#include <random>

#include "ads/ads_manager.h"
#include "bench/support/figures.h"
#include "bench/support/process.h"
#include "core/files/file_utilities.h"
#include "gameplay/board/in_game_ui_controller.h"
#include "gameplay/run/gameplay.h"
#include "platform/graphics/renderer.h"
#include "progression/cards/song_actions.h"
#include "songs/backing/audio_bg_ctrl.h"
#include "songs/catalog/song_config_data.h"
#include "state/game_manager.h"
#include "support/game/game.h"
#include "support/midi_writer.h"
#include "support/sound.h"
#include "ui/host/ui_host.h"

namespace tessaly::bench {
namespace {

using gameplay::Gameplay;
using gameplay::InGameUIController;

class AutoPlayer : public test::Game {
 public:
  AutoPlayer() {
    StartAtHome();
    ads::AdsManager::Instance()->TimeIntervalAds = 1e6f;
  }

  void Begin(const progression::Song& song) {
    progression::StartSong(song, state::SONG_DIFFICULTY::HARD, "song_list", "song_list");
    state::Session().autoPlay = true;
    RunUntil([] {
      return !progression::IsSongStarting() && InGameUIController::instance &&
             InGameUIController::instance->gameplayState == gameplay::GameplayState::READY;
    });
    InGameUIController::instance->PlayAutoGame();
  }

  /// From the home screen through the song and its result, and back.
  void Play(const progression::Song& song) {
    Begin(song);
    RunUntil([this] { return CurrentScreen() == "UIResultScreen"; });
    RunFor(6);
    ui::UIHost::Instance()->HideAllDialog();
    ui::UIHost::Instance()->ShowScreen("UIMainMenu");
    RunFor(2);
  }

 private:
  /// In long frames, each drawn, since drawing fills caches too.
  void RunUntil(const std::function<bool()>& condition) {
    for (int frame = 0; !condition(); ++frame) {
      if (frame > 5000) throw Error("The game is stuck");
      host.StepBy(0.1f);
      RenderFrame(list, 540, 960);
    }
  }

  void RunFor(double seconds) {
    RunUntil([end = Time::Now() + seconds] { return Time::Now() >= end; });
  }

  DrawList list;
};

void FiftySongs(benchmark::State& state) {
  AutoPlayer player;
  const songs::SongList catalog = state::GameManager::Instance()->songData->songList;
  std::vector<double> memory;
  for (auto _ : state) {
    player.Play(catalog[memory.size() % catalog.size()]);
    memory.push_back(Megabytes("VmRSS:"));
  }
  Report({"memory after 50 songs, against after 5", memory.back() / memory[4], 1.05, "x",
          fmt::format("{:.1f} MB against {:.1f} MB", memory.back(), memory[4])});
}
BENCHMARK(FiftySongs)->Iterations(50);

constexpr int kBeatTicks = 480, kTilesASecond = 2;

/// Even taps for longer than the measurement lasts.
progression::Song AddLongSong() {
  constexpr int kSeconds = 200;
  std::vector<test::TestNote> notes;
  for (int tile = 0; tile < kSeconds * kTilesASecond; ++tile) notes.push_back({tile * kBeatTicks, kBeatTicks, 69});
  core::FileUtilities::SaveFile(test::MidiFile({{"View", notes, {}}, {"Piano", notes, {}}}), "songs/0long.mid");
  core::FileUtilities::SaveFile(AsBytes(test::WavFile(test::Sine(220, kSeconds))), "songs/0long.mp3");

  const auto song = std::make_shared<songs::SongDataModel>();
  song->ID = 900;
  song->name = "Long";
  song->songURL = "https://example.invalid/long.mid";
  song->audioURL = "https://example.invalid/long.mp3";
  song->maxBPM = 400;
  song->ticksPerTile = kBeatTicks;
  song->StopMp3InLoop = 2;
  const Ref<state::GameManager> manager = state::GameManager::Instance();
  manager->songData->songList.push_back(song);
  manager->songData->OnDataLoaded();
  manager->isUsingLumo = false;
  return song;
}

/// Seconds by which the next tile will reach the line after the music reaches its note.
double TileLag() {
  const InGameUIController& board = *InGameUIController::instance;
  const Ref<gameplay::NoteSimple> tile = board.GetLowestTile();
  const double toLine = (tile->WorldY() - board.PerfectLineY()) / (kTilesASecond * gameplay::kRowHeight);
  return toLine - (tile->Data().startTime - Gameplay::instance->audioBackground->GetCurrentTimePlayed());
}

void ThreeMinutesOfUnevenFrames(benchmark::State& state) {
  AutoPlayer player;
  player.Begin(AddLongSong());
  player.host.Advance(6);
  const double before = TileLag();
  std::mt19937 random;
  std::uniform_real_distribution frameSeconds(0.008f, 0.040f);
  for (auto _ : state) {
    for (const double end = Time::Now() + 180; Time::Now() < end;) player.host.StepBy(frameSeconds(random));
  }
  player.host.Advance(1);
  Report({"tiles against music after three minutes of uneven frames", 1000 * std::abs(TileLag() - before), 5, "ms",
          "frames of 8 to 40 ms"});
}
BENCHMARK(ThreeMinutesOfUnevenFrames)->Iterations(1);

}  // namespace
}  // namespace tessaly::bench
