/*
 * Plays generated tones through sources, the music player and the sound pool, and measures level,
 * pitch, onset and position in what the mixer puts out. Time is driven by hand: the host is
 * stepped or advanced, and Listen or a Recorder gathers the sound, so positions can be checked
 * closely. Streamed clips are compared with the same file decoded whole. The mixer belongs to the
 * process and outlives an engine, so the fixture first renders silence through it, and the device
 * test runs in processes of its own.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/audio/mp3_player.h"
#include "platform/audio/pcm_reader.h"
#include "platform/audio/sound_pool.h"
#include "platform/audio/spectrum.h"
#include "platform/data/assets.h"
#include "support/engine_test.h"
#include "support/sound.h"

namespace tessaly::test {
namespace {

class AudioTest : public EngineTest {
 protected:
  AudioTest() {
    // The output stage, its limiter with it, belongs to the process and moves only as it renders: what an earlier
    // test's loud sound left in it would still shape this test's first seconds.
    std::vector<float> silence(kMixRate * 2 * 3);
    Mixer::Get().Render(silence);
  }

  Ref<AudioSource> Source(std::shared_ptr<AudioClip> clip) {
    const auto source = Node::Create("Source")->Add<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }

  /// What is heard once the ramps of the latest changes are over.
  Sound Settled(float seconds = 0.2f) {
    // Changes of volume, mute or pause are ramped, so the frame right after one is left out of
    // what is measured.
    host.Step();
    return Listen(host, seconds);
  }
};

TEST_F(AudioTest, AStartIsAudibleInTheNextBlockAtItsVolumeAndPitch) {
  const auto source = Source(Tone(440, 5, 0.5f));
  host.Step(3);
  source->SetVolume(0.5f);
  source->Play();
  const Sound sound = Listen(host, 0.5f);
  // Onset is in seconds; times the mix rate it gives frames, and the first sound has to come
  // within one mix block.
  EXPECT_LT(sound.Onset() * kMixRate, kMixBlockFrames);
  // The tone's 0.5 times the volume's 0.5.
  EXPECT_NEAR(sound.Level(440), 0.25f, 0.01f);
  EXPECT_NEAR(sound.RightSide().Level(440), 0.25f, 0.01f);

  source->SetPitch(1.25f);
  EXPECT_NEAR(Listen(host, 1).Frequency(), 550, 0.5f);
  // Half a second at normal speed and one second at 1.25.
  EXPECT_NEAR(source->Position(), 0.5f + 1.25f, 0.001f);
}

TEST_F(AudioTest, ResampledMusicKeepsTime) {
  const auto source = Source(Tone(440, 31));
  source->Play();
  // 120 steps of 0.25 s are 30 s, within the tone's 31. The tolerance of 0.0003 s is a
  // hundred-thousandth of that, so a conversion ratio that is slightly off would show.
  for (int frame = 0; frame < 120; ++frame) host.StepBy(0.25f);
  EXPECT_NEAR(source->Position(), 30, 0.0003f);
}

TEST_F(AudioTest, ThePositionIsExactThroughSeeksPausesAndLongFrames) {
  Pcm pcm = Sine(440, 20);
  // Silences the first three seconds, so that a start at 2.9 s is heard 0.1 s later. The onset
  // thus shows where reading really began, whatever Position says.
  std::fill_n(pcm.samples.begin(), 44100 * 3, 0);
  const auto source = Source(AudioClip::FromSamples(pcm, "late"));
  source->SetPosition(2.9f);
  EXPECT_FLOAT_EQ(source->Position(), 2.9f);
  source->Play();
  EXPECT_NEAR(Listen(host, 0.5f).Onset(), 0.1f, 0.002f);
  EXPECT_NEAR(source->Position(), 3.4f, 0.001f);

  source->Pause();
  EXPECT_TRUE(Settled().IsSilent());
  source->Play();
  // Five seconds in a single frame: the position has to follow the time and not the number of
  // frames. The pause adds nothing, so 3.4 + 5 gives 8.4.
  host.StepBy(5);
  EXPECT_NEAR(source->Position(), 8.4f, 0.001f);

  source->SetPosition(19);
  source->Play();
  host.Advance(0.5f);
  EXPECT_NEAR(source->Position(), 19.5f, 0.001f);
  // From 19.5 s, another 0.6 s passes the end at 20, where the source stops and its position goes
  // back to 0.
  host.Advance(0.6f);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Position(), 0);

  // A position beyond the end raises no error; playing from there gives silence and the source
  // stops.
  source->SetPosition(99);
  source->Play();
  EXPECT_TRUE(Settled().IsSilent());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ALoopHasNoSeamAndEndsWhenSwitchedOff) {
  const auto source = Source(Tone(440, 0.25f));
  source->SetLoop(true);
  source->Play();
  // Twelve rounds of 0.25 s and 0.1 s of the next. 440 Hz makes 110 whole waves in a round, so the
  // wave joins up at the seam, and a gap there would lower the measured level.
  const Sound sound = Listen(host, 3.1f);
  EXPECT_NEAR(sound.Level(440), 0.25f, 0.002f);
  EXPECT_NEAR(source->Position(), 0.1f, 0.001f);
  // With 0.15 s left in this round, 0.2 s is enough to reach the end.
  source->SetLoop(false);
  host.Advance(0.2f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AVoiceThatRanDryDuringAStallGoesOnWhereItWas) {
  const auto source = Source(Tone(440, 10));
  source->Play();
  // Renders three seconds straight from the mixer with no host step in between, which uses up what
  // was queued for the voice. The source has to count as playing still, and not take the lack of
  // data for the end of the clip.
  std::vector<float> unfed(kMixRate * 2 * 3);
  Mixer::Get().Render(unfed);
  const float stalledAt = source->Position();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(Listen(host, 1).Level(440), 0.25f, 0.01f);
  EXPECT_NEAR(source->Position(), stalledAt + 1, 0.001f);
}

TEST_F(AudioTest, AVoiceStartedNoteAfterNotePlaysEachFromItsStart) {
  // Each note leaves its channel to fade and then to be used again by a later one, which must hear nothing of the
  // queue before it and count its position afresh.
  const std::array<float, 3> hertz = {300, 500, 700};
  const std::array clips = {Tone(hertz[0], 3), Tone(hertz[1], 3), Tone(hertz[2], 3)};
  const auto source = Source(clips[0]);
  // The tone changes with a period of 3 and the pitch with a period of 2, so six notes in a row go
  // through all the pairs.
  for (int note = 0; note < 20; ++note) {
    const int tone = note % 3;
    const float pitch = note % 2 == 0 ? 1 : 1.25f;
    source->Stop();
    host.Step();
    source->SetClip(clips[tone]);
    source->SetPitch(pitch);
    source->Play();
    const Sound sound = Listen(host, 0.25f);
    EXPECT_LT(sound.Onset() * kMixRate, kMixBlockFrames) << note;
    for (int other = 0; other < 3; ++other) {
      EXPECT_NEAR(sound.Level(hertz[other] * pitch), other == tone ? 0.25f : 0, 0.01f) << note;
    }
    // At pitch 1.25 this is 0.3125 s, counted from zero for this note alone.
    EXPECT_NEAR(source->Position(), 0.25f * pitch, 0.001f) << note;
  }
}

TEST_F(AudioTest, OneShotsOverlapAndFollowTheSourcesVolumeAndMute) {
  const auto source = Source(Tone(300, 9));
  source->SetVolume(0.5f);
  source->Play();
  source->PlayOneShot(Tone(600, 9));
  // The levels multiply: 0.25 for the tone, 0.5 for the source and 0.4 for this shot make 0.05.
  source->PlayOneShot(Tone(900, 9), 0.4f);
  const Sound sound = Settled();
  EXPECT_NEAR(sound.Level(300), 0.125f, 0.005f);
  EXPECT_NEAR(sound.Level(600), 0.125f, 0.005f);
  EXPECT_NEAR(sound.Level(900), 0.05f, 0.005f);

  // Muting the source has to silence the shots it started as well, and so does destroying its node
  // further down.
  source->SetMuted(true);
  EXPECT_TRUE(Settled().IsSilent());
  source->SetMuted(false);
  Audio::SetMuted(true);
  EXPECT_TRUE(Settled().IsSilent());
  Audio::SetMuted(false);
  EXPECT_FALSE(Settled().IsSilent());
  source->GetNode().Destroy();
  EXPECT_TRUE(Settled().IsSilent());
}

TEST_F(AudioTest, LoudSumsAreLimitedAndStopsDoNotClick) {
  const auto source = Source(Tone(100, 9, 0.9f));
  // Four tones of 0.9 on top of each other would reach 3.6.
  for (int i = 0; i < 4; ++i) source->PlayOneShot(source->Clip());
  EXPECT_LE(Listen(host, 0.5f).Peak(), 1.001f);
  source->Stop();
  // Gives the shots time to fade and the limiter time to recover before the next measurement.
  host.Advance(3);

  source->Play();
  Recorder recorder;
  // 0.1025 s at 100 Hz is ten and a quarter waves. A cut there would jump from about 0.9 to 0,
  // while the tone itself moves far less than 0.05 from one sample to the next.
  host.StepBy(0.1025f);  // On a crest.
  source->Stop();
  host.Step(2);
  const auto& samples = recorder.sound.left;
  EXPECT_EQ(std::ranges::adjacent_find(samples, [](float a, float b) { return std::abs(a - b) > 0.05f; }),
            samples.end());
}

TEST_F(AudioTest, TheSpectrumFollowsPitchAndVolume) {
  const auto source = Source(Tone(937.5f, 2, 0.8f));  // Bands are 93.75 Hz wide.
  source->SetPitch(2);
  source->SetVolume(0.5f);
  source->Play();
  host.Advance(0.1f);
  std::array<float, 256> bins;
  source->GetSpectrum(bins);
  // 937.5 Hz at pitch 2 is 1875 Hz, or twenty bands of 93.75, and 0.8 at half volume is 0.4. Band
  // 10 is where the tone would be without the pitch.
  EXPECT_NEAR(bins[20], 0.4f, 0.01f);
  EXPECT_LT(bins[10], 0.01f);
  source->Stop();
  source->GetSpectrum(bins);
  // A stopped source gives zeros and not the last spectrum measured.
  EXPECT_EQ(std::ranges::max(bins), 0);
}

TEST_F(AudioTest, ATemplatesClipIsDecodedLaterAndThenPlays) {
  const auto wav = folder.Write("tone.wav", WavFile(Sine(440, 1)));
  folder.Write("assets/resources/tone.mp3", "");
  // Needs the lame program on the path; it writes over the empty file made above.
  ASSERT_EQ(
      std::system(
          ("lame --quiet " + wav.string() + " " + (folder.Path() / "assets/resources/tone.mp3").string()).c_str()),
      0);
  Assets::AddFolder(folder.Path() / "assets");

  const auto source = Build(R"(<Node><AudioSource clip="tone.mp3" playOnAwake="true"/></Node>)")->Get<AudioSource>();
  // The source counts as playing while its clip is still being decoded, and is heard once the data
  // is there.
  EXPECT_FALSE(source->Clip()->IsDone());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(Settled().Frequency(), 440, 2);
  EXPECT_NEAR(source->Clip()->Length(), 1, 0.001f) << "the encoder's padding would shift a backing track";
  // A second load by the same name gives the same clip. A missing resource throws straight away,
  // whereas a clip made from a missing file fails later and stops its source, as the next test
  // shows.
  EXPECT_EQ(AudioClip::Load("tone.mp3"), source->Clip());
  EXPECT_THROW(AudioClip::Load("missing.ogg"), Error);
}

TEST_F(AudioTest, WhatIsNoSoundFailsAndStopsItsSource) {
  // The third clip keeps just the first 44 bytes of a WAV file, its header without samples.
  for (const auto& clip :
       {AudioClip::FromBytes(ToBytes("<html>Not found</html>"), "page"), AudioClip::FromBytes({}, "empty"),
        AudioClip::FromBytes(ToBytes(WavFile(Sine(440, 1)).substr(0, 44)), "header"),
        AudioClip::FromFile(folder.Path() / "missing.mp3")}) {
    const auto source = Source(clip);
    // Play comes before the outcome is known. The step after it brings the failure, which has to
    // stop the source.
    source->Play();
    host.Step();
    EXPECT_TRUE(clip->HasFailed()) << clip->Name();
    EXPECT_FALSE(source->IsPlaying());
  }
}

TEST_F(AudioTest, TheMp3PlayerChangesSpeedWithOrWithoutPitch) {
  Mp3Player& player = Engine::Use<Mp3Player>();
  player.Init2(44100, 512);
  // The content is a WAV in spite of the file's name, so the format has to be told from the bytes.
  player.OpenFile(folder.Write("song.mp3", WavFile(Sine(440, 12))));
  EXPECT_TRUE(player.IsOpeningFile());
  host.Step();
  ASSERT_TRUE(player.IsFileOpenOK());
  // Nothing has been paused, so Resume must not start the player.
  player.Resume();
  EXPECT_FALSE(player.IsPlaying());

  player.SetPlayingSpeed(1.5f);
  player.Seek(1);
  player.Play();
  // At 1.5 times the speed 440 Hz becomes 660. With the pitch preserved it is 440 again, measured
  // without the first 0.1 s after the change.
  EXPECT_NEAR(Listen(host, 1).Frequency(), 660, 2);
  player.SetPreservePitch(true);
  EXPECT_NEAR(Listen(host, 2).Between(0.1f, 2).Frequency(), 440, 2);
  // From 1 s, one second and then two at 1.5 times the speed: 1 + 1.5 + 3 is 5.5. Time in the
  // background does not count, so four more seconds reach 11.5, and another half second passes the
  // end at 12.
  EXPECT_NEAR(player.GetPlayingPosition(), 5.5f, 0.002f);

  player.OnBackground();
  EXPECT_TRUE(Settled().IsSilent());
  player.OnForeground();
  player.TogglePlayPause();
  player.Resume();
  host.Advance(4);
  EXPECT_NEAR(player.GetPlayingPosition(), 11.5f, 0.002f);
  host.Advance(0.5f);
  EXPECT_FALSE(player.IsPlaying());

  player.OpenFile(folder.Write("broken.mp3", "junk"));
  host.Step();
  EXPECT_TRUE(player.IsOpenFileError());
}

TEST_F(AudioTest, TheMp3PlayerFindsTheBeat) {
  Pcm drums = Sine(80, 20, 0.8f);
  for (std::size_t i = 0; i < drums.samples.size(); ++i) {
    // Leaves a burst at the start of each 22050 samples. At 44100 samples a second that makes two
    // beats a second, the 120 a minute at the end of the expected result.
    if (i % 22050 > 2205) drums.samples[i] = 0;
  }
  EXPECT_EQ(Mp3Player::DetectBeat(folder.Write("drums.mp3", WavFile(drums))), "ok|44100|20|1|120");
  EXPECT_THAT(Mp3Player::DetectBeat("missing.mp3"), testing::StartsWith("error|"));
}

TEST_F(AudioTest, AFullSoundPoolDropsItsOldestWeakestStream) {
  SoundPool pool(2);
  const int sound = pool.LoadFile(folder.Write("a.ogg", WavFile(Sine(400, 0.5f))));
  EXPECT_EQ(pool.LoadResource("missing.ogg"), SoundPool::kNone);
  host.Step();
  // The pool has two streams, so the third play pushes out this one, the older of two with equal
  // priority, and its 400 Hz must not be heard. The play with priority 0 cannot displace the
  // running ones and gets kNone.
  pool.Play(sound, {.repeats = 1});
  // Two repeats make three passes. At rate 1.5 a pass of 0.5 s takes a third of a second, so 600
  // Hz sounds for one second: still there from 0.7 to 0.9 s, and gone from 1.1 s on.
  pool.Play(sound, {.left = 0, .right = 1, .repeats = 2, .rate = 1.5f});
  const int third = pool.Play(sound, {.repeats = -1, .rate = 2});
  EXPECT_EQ(pool.Play(sound, {.priority = 0}), SoundPool::kNone);
  pool.SetVolume(third, 0.5f);

  const Sound heard = Settled(1.5f);
  EXPECT_LT(heard.Between(0, 0.4f).Level(400), 0.01f);
  EXPECT_LT(heard.Level(600), 0.01f);
  EXPECT_NEAR(heard.Between(0.7f, 0.9f).RightSide().Level(600), 0.25f, 0.01f);
  EXPECT_LT(heard.Between(1.1f, 1.5f).RightSide().Level(600), 0.01f);
  EXPECT_NEAR(heard.Level(800), 0.125f, 0.01f);
}

constexpr double kTurn = 2 * std::numbers::pi;

/// Stereo that never repeats itself, in a lossy file made by an encoder.
std::filesystem::path LongEncodedFile(const TempFolder& folder, const std::string& extension, int seconds = 20) {
  Pcm pcm{44100, 2, std::vector<std::int16_t>(44100 * 2 * seconds)};
  for (std::size_t i = 0; i < pcm.samples.size(); i += 2) {
    const double t = static_cast<double>(i / 2) / pcm.rate;
    // The phase (200 + 20t)t gives a tone that starts at 200 Hz and climbs by 40 Hz a second,
    // while the other side swells and fades. A piece put in the wrong place or a swap of the sides
    // would therefore change the samples.
    pcm.samples[i] = static_cast<std::int16_t>(9000 * std::sin(kTurn * (200 + 20 * t) * t));
    pcm.samples[i + 1] = static_cast<std::int16_t>(7000 * std::sin(kTurn * 660 * t) * std::cos(kTurn * 0.3 * t));
  }
  const auto wav = folder.Write("long.wav", WavFile(pcm));
  // The length is part of the name, so that the two Ogg files of one test do not overwrite each
  // other.
  const auto encoded = folder.Path() / ("long" + std::to_string(seconds) + "." + extension);
  const std::string command = extension == "mp3" ? "lame --quiet " + wav.string() + " " + encoded.string()
                                                 : "oggenc --quiet -o " + encoded.string() + " " + wav.string();
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return encoded;
}

/// Everything that a reader gives, waiting frames for a streamed clip's pieces.
std::vector<float> ReadAll(HeadlessHost& host, PcmReader& reader) {
  std::vector<float> all;
  std::array<float, 8192 * 2> chunk;
  // Counts just the frames spent waiting, so a long file is not cut off, but a piece that never
  // comes still ends the loop.
  for (int waits = 0; waits < 1000;) {
    const std::span<float> read = reader.Read(chunk);
    all.insert(all.end(), read.begin(), read.end());
    // Asked before the length is looked at: a streamed read is also short when its next piece has
    // not arrived, and taking that for the end would cut the sound off.
    if (reader.IsWaiting()) {
      host.Step();
      ++waits;
    } else if (read.size() < chunk.size()) {
      break;
    }
  }
  return all;
}

TEST_F(AudioTest, ALongClipIsDecodedAsItPlaysToTheSamplesOfTheWholeFile) {
  // Music keeps a decoder for its seeks; an interface sound waits a frame for a seek.
  for (const auto& [extension, seconds] : {std::pair{"mp3", 20}, {"ogg", 20}, {"ogg", 3}}) {
    const auto file = LongEncodedFile(folder, extension, seconds);
    const auto clip = AudioClip::FromFile(file);
    host.Step();
    ASSERT_TRUE(clip->IsStreamed()) << extension;
    const Pcm whole = DecodePcm(file);
    EXPECT_EQ(clip->Frames(), whole.Frames()) << extension;

    const std::int64_t end = whole.Frames();
    // From the start; from three fifths with a repeat; from 3000 frames before the end, so that
    // the end is met almost at once; and from a third with the tempo changed.
    const struct {
      std::int64_t firstFrame;
      Playback playback;
    } cases[] = {{0, {}}, {end * 3 / 5, {.repeats = 1}}, {end - 3000, {.repeats = 1}}, {end / 3, {.tempo = 1.25f}}};
    for (const auto& [firstFrame, playback] : cases) {
      std::optional<PcmReader> streamed;
      clip->Read(streamed, firstFrame, playback);
      PcmReader decoded(whole, firstFrame, playback);
      const std::vector<float> expected = ReadAll(host, decoded);
      // The samples have to be equal and not just close. Comparing inside EXPECT_TRUE keeps a
      // failure from printing the whole sound.
      EXPECT_TRUE(ReadAll(host, *streamed) == expected) << extension << " from frame " << firstFrame;
    }
  }
}

TEST_F(AudioTest, AStreamedClipsSpectrumIsThatOfTheWholeSound) {
  // The spectrum looks back from the last frame read over the pieces decoded so far, also across their seams. (The
  // frame after it may be in a piece that the worker has not handed back yet.)
  const auto file = LongEncodedFile(folder, "ogg", 12);
  const auto clip = AudioClip::FromFile(file);
  host.Step();
  ASSERT_TRUE(clip->IsStreamed());
  const Pcm whole = DecodePcm(file);
  const PcmReader decoded(whole, 0, {});
  std::optional<PcmReader> streamed;
  clip->Read(streamed, 0, {});

  std::array<float, 1000 * 2> chunk;
  std::int64_t frame = 0;
  // Ends when at most one frame is left or after 1000 waits; the check behind the loop tells the
  // two apart.
  for (int waits = 0; waits < 1000 && frame < whole.Frames() - 1;) {
    const auto read = static_cast<std::int64_t>(streamed->Read(chunk).size() / 2);
    // An empty read is fine while a piece is on its way, but the reader has to say that it is
    // waiting.
    if (read == 0) {
      ASSERT_TRUE(streamed->IsWaiting());
      host.Step();
      ++waits;
      continue;
    }
    frame += read;
    for (const auto& [channel, step] : {std::pair{0, 1.0}, {1, 1.25}, {0, 2.0}}) {
      std::array<float, 64> heard, expected;
      MeasureSpectrum(*streamed, channel, static_cast<double>(frame - 1), step, heard);
      MeasureSpectrum(decoded, channel, static_cast<double>(frame - 1), step, expected);
      ASSERT_EQ(heard, expected) << "at frame " << frame << ", channel " << channel << ", step " << step;
    }
  }
  EXPECT_GE(frame, whole.Frames() - 1);
}

TEST_F(AudioTest, AStreamedClipKeepsItsPositionThroughSeeksPitchAndLoops) {
  const auto source = Source(AudioClip::FromFile(LongEncodedFile(folder, "ogg")));
  host.Step();
  ASSERT_TRUE(source->Clip()->IsStreamed());
  source->SetLoop(true);
  source->SetPosition(12);
  source->Play();
  host.Advance(1);
  EXPECT_NEAR(source->Position(), 13, 0.002f) << "a seek starts at once";
  source->SetPitch(1.5f);
  const float before = source->Position();
  host.Advance(4);
  // Four seconds at pitch 1.5 lead from 13 s to 19 s, still short of the end at 20.
  EXPECT_NEAR(source->Position(), before + 6, 0.002f);

  source->SetPitch(1);
  // Two seconds from 19.5 s cross the end at 20 and come out at 1.5 s in the next round.
  source->SetPosition(19.5f);
  const Sound sound = Listen(host, 2);
  EXPECT_NEAR(source->Position(), 1.5f, 0.002f);
  EXPECT_FALSE(sound.Between(0.1f, 1.9f).IsSilent()) << "no gap at the loop";
  std::array<float, 256> bins;
  source->GetSpectrum(bins, 1);
  EXPECT_GT(bins[7], 0.05f) << "the right side's 660 Hz, in the band from 656 Hz";
}

TEST(AudioEngineTest, AnEngineStartsInSilenceAfterOneThatEndedMidSound) {
  // The mixer is the process's, and a sound that rings as its engine ends must not be heard in the next one.
  TempFolder folder;
  {
    HeadlessHost host({folder.Path(), ""});
    const auto source = Node::Create("Source")->Add<AudioSource>();
    source->SetClip(Tone(440, 5));
    source->Play();
    // Proves that the tone is sounding when the host goes, with most of its five seconds still to
    // come.
    EXPECT_FALSE(Listen(host, 0.1f).IsSilent());
  }
  HeadlessHost host({folder.Path(), ""});
  EXPECT_TRUE(Listen(host, 0.1f).IsSilent());
}

/// A host that asks for a sound device, as the window does.
struct DeviceHost : HeadlessHost {
  using HeadlessHost::HeadlessHost;
  bool IsHeadless() const override { return false; }
};

TEST(AudioDeviceTest, PositionsAdvanceWithADeviceAndWithoutOne) {
  for (const std::string driver : {"dummy", "none-such"}) {
    InOwnProcess([&] {
      // SDL takes the driver's name from the environment, so it is set before the host is made.
      // The process of its own keeps the setting away from the other tests.
      setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
      TempFolder folder;
      LogWatch log;
      DeviceHost host({folder.Path(), ""});
      const auto source = Node::Create("Source")->Add<AudioSource>();
      source->SetClip(Tone(440, 60));
      source->Play();
      // With the dummy device the recorder stays silent. With a driver that does not exist, a
      // message is logged and the sound arrives here instead. The position has to advance in both
      // cases, or the loop below would not end.
      Recorder toMemory;
      while (source->Position() < 0.1f) host.Step();
      EXPECT_EQ(log.Saw("No sound device"), driver != "dummy");
      EXPECT_EQ(toMemory.sound.IsSilent(), driver == "dummy");
    });
  }
}

}  // namespace
}  // namespace tessaly::test
