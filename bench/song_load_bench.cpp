// Loading a two-minute song for the first time, from its download to its samples and its backing track.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "backend/servers.h"
#include "bench/support/figures.h"
#include "platform/storage/files.h"
#include "songs/backing/audio_bg_ctrl.h"
#include "songs/catalog/instrument_config_model.h"
#include "songs/loading/song_loader.h"
#include "songs/sound/midi_player.h"
#include "state/game_manager.h"
#include "support/engine_test.h"
#include "support/midi_writer.h"
#include "support/sound.h"
#include "support/test_server.h"

namespace tessaly::bench {
namespace {

constexpr int kSeconds = 120;

/// Four tiles a second, each with a chord, over 60 keys.
std::string TwoMinutesOfMidi() {
  std::vector<test::TestNote> tiles, chords;
  for (int tile = 0; tile < kSeconds * 4; ++tile) {
    tiles.push_back({tile * 240, 240});
    // Roots climb from 36 to 83 and start over every 48 tiles, and the widest interval adds 12, so
    // keys stay within 36 to 95. Tile 50 gives 38, 42, 45 and 50.
    for (const int interval : {0, 4, 7, 12}) chords.push_back({tile * 240, 240, 36 + tile % 48 + interval});
  }
  return std::string(AsText(test::Enciphered(test::MidiFile({{"Piano", chords}, {"View", tiles}}))));
}

std::string TwoMinutesOfMp3(const test::TempFolder& folder) {
  const std::string wav = folder.Write("song.wav", test::WavFile(test::Sine(440, kSeconds)));
  // The encoder writes its output beside the input, as song.wav.mp3. A nonzero status ends the
  // benchmark here, before that file is read.
  if (std::system(fmt::format("lame --quiet -b 192 {0} {0}.mp3", wav).c_str()) != 0) throw Error("lame failed");
  return ReadTextFile(wav + ".mp3").value();
}

// The song is shared with the routine, but the flag is a reference kept across every wait, so the
// caller's variable must outlive the routine. The flag is set last, from whether the backing track
// is playing.
Routine LoadForARun(std::shared_ptr<songs::SongDataModel> song, bool& loaded) {
  const Answer<std::shared_ptr<songs::LevelDataModel>> answer;
  songs::SongLoader::Instance()->Load(
      song, {}, {.OnParseComplete = Unowned([finish = answer.Receiver()](auto level, const auto&) { finish(level); })});
  co_await answer;
  songs::LevelDataModel& level = **answer;
  // This has to wait for the level, which names the sounds to load.
  co_await songs::MidiPlayer::Instance()->IELoadPianoSound(level.GetAllSoundNameList());
  const auto track = Node::Create("Backing")->Add<songs::AudioBGCtrl>();
  track->SetAudioClip(level.fileNamePath, level.gameMusicClip, 0, 1, true);
  track->OnFirstNoteTapped();
  loaded = track->GetAudio()->IsPlaying();
}

void LongestFrameWhileLoadingASong(benchmark::State& state) {
  const test::TempFolder folder;
  HeadlessHost host({folder.Path()});
  backend::InstallInProcessServers();
  test::TestServer server;
  // Both files are made and served before the measured loop, so encoding them does not count as
  // loading.
  server.On("/song.mp3").Text(TwoMinutesOfMp3(folder));
  server.On("/song_encrypted.mid").Text(TwoMinutesOfMidi());
  auto& instruments = state::GameManager::Instance()->InstrumentConfig =
      std::make_shared<songs::InstrumentConfigModel>();
  instruments->LoadFromAssetPath("GameData/instrumentconfig");
  const auto song = std::make_shared<songs::SongDataModel>(songs::SongDataModel{
      .audioURL = server.Url("/song.mp3"), .songURL = server.Url("/song_encrypted.mid"), .ticksPerTile = 240});

  for (auto _ : state) {
    bool loaded = false;
    // The start is scheduled instead of run here, where its first stretch of work would go
    // untimed.
    CallAfter(0, Unowned([&] { RunRoutine(nullptr, LoadForARun(song, loaded)); }));
    double longest = 0;
    for (int frame = 0; frame < 600 && !loaded; ++frame) {
      Engine::Current().Settle();  // A window would not wait for the workers.
      // Only the step is timed, not the settling before it. Steps of 4, 31 and 9 ms give 31, which
      // misses the limit of 25.
      longest = std::max(longest, MillisecondsOf([&] { host.Step(); }));
    }
    // Running out of the 600 frames is an error, so a stalled load cannot pass for a fast one.
    if (!loaded) throw Error("The song did not load");
    Report({"longest frame while a two-minute song loads", longest, 25, "ms"});
  }
}
// One iteration, because a second would load the same song again in the same process and no longer
// be a first load.
BENCHMARK(LongestFrameWhileLoadingASong)->Iterations(1);

}  // namespace
}  // namespace tessaly::bench
