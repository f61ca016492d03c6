/*
 * Plays generated tones through the backing track and measures level, frequency and position of
 * what is heard. The track tests run twice, on the audio source and on the native player, and note
 * where the two differ. Prepare loads the file, the first tapped note starts it, and listening
 * advances the host, so the song moves on while it is measured.
 */
#include "song_test.h"
#include "songs/backing/audio_bg_ctrl.h"
#include "songs/backing/audio_native_player.h"
#include "state/game_manager.h"
#include "support/sound.h"

namespace tessaly::songs {
namespace {

using test::Listen;

/// On the audio source, and on the native player.
class BackingTrackTest : public SongTest, public testing::WithParamInterface<bool> {
 protected:
  // The body runs after the members below are initialized, so isNative already holds the test's
  // parameter.
  BackingTrackTest() { state::Configs().EnableABSuper = isNative; }

  void Prepare(float startTime, bool changePitch = true) {
    track = Node::Create("Backing")->Add<AudioBGCtrl>();
    track->SetAudioClip(file, nullptr, startTime, 0.8f, changePitch);
    host.Advance(0.2f);
  }

  bool FallsSilent() {
    host.Step();
    return Listen(host, 0.2f).IsSilent();
  }

  // It has to stand before slack, which is computed from it.
  const bool isNative = GetParam();
  /// The native clock moves in steps.
  const float slack = isNative ? 0.12f : 0.001f;
  std::string file = folder.Write("song.mp3", test::WavFile(test::Sine(440, 15)));
  Ref<AudioBGCtrl> track;
};

INSTANTIATE_TEST_SUITE_P(BothPlayers, BackingTrackTest, testing::Bool());

TEST_P(BackingTrackTest, EachPassStartsAtTheSongsStartAndTheSecondIsHigher) {
  Prepare(1.5f);
  EXPECT_TRUE(FallsSilent());
  track->OnFirstNoteTapped();
  EXPECT_EQ(track->PlayAudioResult(), isNative ? 1 : 0);
  EXPECT_NEAR(Listen(host, 1).Level(440), 0.2f, 0.005f);
  EXPECT_NEAR(track->GetCurrentTimePlayed(), 2.5f, slack);
  EXPECT_FLOAT_EQ(track->GetAudioLength(), 15);

  track->ChangeSpeed(1.25f);
  track->OnFirstNoteTapped();
  // Speed 1.25 raises the tone from 440 to 550 Hz. One second of listening covers 1.25 seconds of
  // song, so the second pass, again from 1.5, ends at 2.75. The first tenth of a second is left
  // out of the measurement.
  EXPECT_NEAR(Listen(host, 1).Between(0.1f, 1).Frequency(), 550, 1);
  EXPECT_NEAR(track->GetCurrentTimePlayed(), 2.75f, slack);
}

TEST_P(BackingTrackTest, ASongThatForbidsItKeepsItsPitch) {
  Prepare(0, false);
  track->OnFirstNoteTapped();
  track->ChangeSpeed(1.5f);
  EXPECT_NEAR(Listen(host, 2).Between(0.1f, 2).Frequency(), 440, 1);
  // With the pitch fixed, the native player still runs faster and covers 3 seconds of song in 2,
  // while the audio source keeps its normal speed.
  EXPECT_NEAR(track->GetCurrentTimePlayed(), isNative ? 3 : 2, slack);
}

TEST_P(BackingTrackTest, ALossPausesAndAContinueGoesOnFromItsTile) {
  Prepare(0.1f);
  track->OnFirstNoteTapped();
  host.Advance(1);
  // A tile's time counts from the song's start at 0.1. The tile at 0.1 lies behind the 1.1 already
  // played, so the song goes on from 1.1. The tile at 10 lies ahead and moves it to 10.1.
  for (const auto& [tileTime, resumesAt] : {std::pair{0.1f, 1.1f}, {10.0f, 10.1f}}) {
    track->OnGameLose();
    EXPECT_TRUE(FallsSilent());
    track->OnGameContinue(tileTime);
    EXPECT_FALSE(Listen(host, 0.5f).IsSilent());
    EXPECT_NEAR(track->GetCurrentTimePlayed(), resumesAt + 0.5f, slack);
  }
  track->Stop();
  // After a full stop, a continue must not start the song again.
  track->OnGameContinue(5);
  EXPECT_TRUE(FallsSilent());
}

TEST_P(BackingTrackTest, NothingDisturbsAFade) {
  Prepare(0);
  track->OnFirstNoteTapped();
  track->SetVolume(0.4f, 0.2f);
  host.Advance(0.3f);
  // The tone has level 0.2 at volume 0.8, so half the volume gives 0.1.
  EXPECT_NEAR(Listen(host, 0.2f).Level(440), 0.1f, 0.005f);
  track->StopWithFadeVolume(3);
  // While the fade runs, a pause has no effect and a new start is turned down.
  track->Pause();
  EXPECT_EQ(track->PlayAtTime(1), AudioBGCtrl::kNoTrack);
  // Halfway through the fade the level is 0.025, a quarter of 0.1 and not half, so the fade is not
  // linear.
  EXPECT_NEAR(Listen(host, 3).Between(1.4f, 1.6f).Level(440), 0.025f, 0.003f);
  EXPECT_TRUE(FallsSilent());
  EXPECT_EQ(track->GetCurrentTimePlayed(), 0);
}

TEST_P(BackingTrackTest, AReplayOfTheSameSongIsAudible) {
  for (int run = 0; run < 2; ++run) {
    Prepare(0);
    track->OnFirstNoteTapped();
    EXPECT_FALSE(FallsSilent()) << run;
    Scene::Root().DestroyChildren();
    state::Configs().EnableABSuper = isNative;
    EXPECT_TRUE(FallsSilent());
  }
}

TEST_P(BackingTrackTest, AReplayStartsAtItsOwnPitchAndOutlivesTheLastFade) {
  Prepare(0);
  track->OnFirstNoteTapped();
  track->ChangeSpeed(1.5f);
  track->StopWithFadeVolume(3);
  host.Advance(0.5f);
  // The old fade still has 2.5 seconds to run when the new clip is set. Listening for 3 seconds
  // goes past its end, where a fade left running would have silenced the replay.
  track->SetAudioClip(file, nullptr, 0, 0.8f, true);
  track->OnFirstNoteTapped();
  const auto heard = Listen(host, 3);
  EXPECT_NEAR(heard.Between(0.1f, 1).Frequency(), 440, 1);
  EXPECT_NEAR(heard.Between(2.5f, 3).Level(440), 0.2f, 0.005f);
}

TEST_P(BackingTrackTest, AMissingOrDamagedFileIsNoTrack) {
  for (const std::string path : {folder.Path() / "missing.mp3", folder.Write("damaged.mp3", "junk")}) {
    file = path;
    Prepare(1);
    track->OnFirstNoteTapped();
    EXPECT_TRUE(FallsSilent());
    EXPECT_EQ(track->GetCurrentTimePlayed(), 0);
    // The native player is checked only for silence and a position of 0. For the audio source, a
    // track that cannot be played has a length of 0.0001, not 0.
    if (isNative) continue;
    EXPECT_EQ(track->PlayAudioResult(), AudioBGCtrl::kNoTrack);
    EXPECT_EQ(track->GetAudioLength(), 0.0001f);
  }
  if (isNative) return;
  file = folder.Write("silence.mp3", test::WavFile(test::Sine(440, 0)));
  Prepare(0);
  EXPECT_EQ(track->GetAudioLength(), 0.0001f) << "a track of no length";
}

using NativeBindingTest = SongTest;

TEST_F(NativeBindingTest, ClampsWhatItPassesAndReadsThePositionSparingly) {
  SP& sp = *SP::Instance();
  AudioNativePlayer::Instance()->InitSdk();
  // Speeds above 4 are cut to 4, and a volume just under 1 reads back as exactly 1.
  sp.SetPlayingSpeed(5);
  EXPECT_EQ(sp.PlayingSpeed(), 4);
  sp.SetVolume(0.9996f);
  EXPECT_EQ(sp.Volume(), 1);

  const std::string file = folder.Write("song.mp3", test::WavFile(test::Sine(440, 9)));
  sp.OpenAudio(file, 2);
  // A position set before the length is known is ignored. One frame later the file is ready.
  sp.SetPlayingPosition(5);
  EXPECT_EQ(sp.PlayingPosition(), 0) << "the length is not known yet";
  host.Step();
  EXPECT_TRUE(SP::IsReadyToPlay() && !SP::IsOpeningAudio() && !SP::IsAudioError());
  sp.OpenAudio(file, 1);
  EXPECT_TRUE(log.Saw("Same path!") && log.Saw("MP3 player: opening"));
  EXPECT_TRUE(log.Saw("MP3 player: output of 48000 Hz in blocks of 256")) << "the player follows the device's output";

  sp.SetPlayingPosition(5);
  SP::Native().Play();
  host.Advance(0.05f);
  // The song runs at the rate 2 given to the first OpenAudio, since opening the same path again
  // with 1 changed nothing. After 0.05 seconds the plain position is still the last one read, 5,
  // while the smooth one has moved to 5.1. After 0.15 seconds the plain one has caught up at 5.3.
  EXPECT_EQ(sp.PlayingPosition(), 5);
  EXPECT_NEAR(sp.SmoothPlayingPosition(), 5.1f, 0.001f);
  host.Advance(0.1f);
  EXPECT_NEAR(sp.PlayingPosition(), 5.3f, 0.001f);

  EXPECT_EQ(SP::GetBeatInfo(file).value().duration, 9);
  EXPECT_FALSE(SP::GetBeatInfo("missing.mp3"));
}

}  // namespace
}  // namespace tessaly::songs
