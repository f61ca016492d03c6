/*
 * Plays synthetic notes through MidiPlayer, AudioManager and AudioSLES and judges them by the
 * sound that the host puts out. The sample of a key is a sine tone of its own frequency, so the
 * tones in a recording tell which notes sound and at what pitch. The usual path is that Prepare or
 * Load puts samples in memory, a call starts notes, and Listen runs the host on and returns what
 * was heard. Samples that are not on the device come from a local test server, and disk faults
 * stand in for a full device.
 */
#include "core/files/file_utilities.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/data/assets.h"
#include "platform/graphics/sprite.h"

#include "platform/storage/disk_faults.h"
#include "platform/storage/files.h"
#include "song_test.h"
#include "songs/midi/midi_parser.h"
#include "songs/sound/audio_manager.h"
#include "songs/sound/audio_sles.h"
#include "songs/sound/midi_player.h"
#include "state/game_manager.h"
#include "support/sound.h"
#include "support/test_server.h"

namespace tessaly::songs {
namespace {

using test::Listen;
using test::Sound;
using testing::ElementsAre;

/// The sample of key k is a tone of 10 k hertz, heard at this level from a note of the default velocity.
constexpr float kNoteLevel = 0.125f;

// Key 30 gives 300 Hz and key 90 gives 900 Hz. The four seconds outlast the listening in these
// tests, so a tone that stops was stopped by the player and not by the end of its sample.
std::string SampleFile(int key, float seconds = 4) { return test::WavFile(test::Sine(10.0f * key, seconds)); }

class NotePlaybackTest : public SongTest {
 protected:
  // Samples missing from the device are asked for below this address, so "Piano/30" is fetched
  // from /font/Piano/30.ogg.
  NotePlaybackTest() { state::Configs().soundFontURL = server.Url("/font/"); }

  /// The notes, with their samples put on the device and loaded.
  NoteList Prepare(const std::string& instrument, const std::vector<TestNote>& written) {
    // The notes are written as MIDI bytes and parsed back, so they carry the sound names and
    // folders that the parser gives them.
    const NoteList notes =
        MidiParser::ParseNotesDataNoGameManager(MidiFile({{instrument, written}}), "").Accompaniment();
    for (const auto& note : notes) folder.Write(note->soundFolder + ".ogg", SampleFile(note->nodeID));
    Load(SamplesOf(notes));
    return notes;
  }

  // Runs the loading routine to its end and returns the progress values in the order in which they
  // were reported.
  std::vector<float> Load(SampleList samples) {
    std::vector<float> progress;
    // The callback refers to the local vector, so the routine has to be done before this method
    // returns.
    const auto report = Callback<float>(&log, [&](float done) { progress.push_back(done); });
    const RoutineHandle loading = RunRoutine(&log, midi->IELoadPianoSound(std::move(samples), report));
    EXPECT_TRUE(host.StepUntil([&] { return loading.IsDone(); }));
    return progress;
  }

  /// Which of the keys from 30 to 90, in steps of ten, sound.
  static std::vector<int> Keys(const Sound& sound) {
    std::vector<int> keys;
    for (int key = 30; key <= 90; key += 10) {
      // The threshold is below a tenth of kNoteLevel, so a note in the early part of its fade
      // still counts as sounding.
      if (sound.Level(10.0f * key) > 0.01f) keys.push_back(key);
    }
    return keys;
  }

  test::TestServer server;
  Ref<MidiPlayer> midi = MidiPlayer::Instance();
  Ref<AudioManager> voices = AudioManager::Instance();
};

// With 480 ticks to a beat of half a second, notes 240 ticks apart start 0.25 s apart, or 0.2 s at
// the speed of 1.25. Keys 30, 40 and 50 start at 0, 0.2 and 0.4 s, last 0.4 s each, and so begin
// to fade at 0.4, 0.6 and 0.8 s.
TEST_F(NotePlaybackTest, ATilesNotesStartAndFadeAtTheRunsSpeed) {
  const NoteList notes = Prepare("Organ", {{9600, 480, 30}, {9840, 480, 40}, {10080, 480, 50}});
  midi->PlayPianoNotes(0, {}, 1, 1, 0);
  midi->PlayPianoNotes(1, notes, 1, 1.25f, 0);
  const Sound sound = Listen(host, 1.2f);
  // Starts count from the tile's first note: tick 9600 lies ten seconds into the song, yet it
  // sounds at once.
  EXPECT_LT(sound.Onset(), 0.005f);
  EXPECT_NEAR(sound.Between(0, 0.2f).Level(300), kNoteLevel, 0.005f);
  EXPECT_THAT(Keys(sound.Between(0, 0.2f)), ElementsAre(30));
  EXPECT_THAT(Keys(sound.Between(0.22f, 0.4f)), ElementsAre(30, 40));
  EXPECT_THAT(Keys(sound.Between(0.6f, 0.68f)), ElementsAre(40, 50));
  EXPECT_THAT(Keys(sound.Between(0.8f, 0.88f)), ElementsAre(50));
  EXPECT_TRUE(sound.Between(1, 1.2f).IsSilent());

  // The third argument scales the pitch, 300 Hz * 1.25 = 375 Hz, and the speed of 2 shortens the
  // delay of 0.2 s to 0.1 s.
  midi->PlayPianoNotes(2, {notes[0]}, 1.25f, 2, 0.2f);
  const Sound delayed = Listen(host, 0.3f);
  EXPECT_NEAR(delayed.Onset(), 0.11f, 0.012f);
  EXPECT_NEAR(delayed.Between(0.15f, 0.3f).Frequency(), 375, 1);
}

TEST_F(NotePlaybackTest, ASixthNoteTakesTheOldestVoiceAndIsNotCutByItsFade) {
  // The first note's fade is still to come when it loses its voice; the second one's is under way.
  const NoteList notes = Prepare(
      "Organ", {{0, 480, 30}, {1, 144, 40}, {2, 2880, 50}, {3, 2880, 60}, {4, 2880, 70}, {5, 2880, 80}, {6, 2880, 90}});
  // The sixth note, key 80, comes at 0.25 s and takes the voice of key 30, whose fade is due at
  // 0.5 s. The seventh, key 90, comes at 0.3 s and takes that of key 40, which began to fade at
  // 0.2 s.
  for (int tile = 0; tile < 7; ++tile) {
    midi->PlayPianoNotes(tile, {notes[tile]}, 1, 1, 0);
    host.Advance(0.05f);
  }
  EXPECT_THAT(Keys(Listen(host, 0.1f)), ElementsAre(50, 60, 70, 80, 90));
  // Both old fades would be over by now. One that still acted on the voice after its note had gone
  // would have lowered key 80 or 90.
  host.Advance(1);
  const Sound later = Listen(host, 0.2f);
  EXPECT_NEAR(later.Level(800), kNoteLevel, 0.005f);
  EXPECT_NEAR(later.Level(900), kNoteLevel, 0.005f);
}

TEST_F(NotePlaybackTest, ANoteWithoutItsSampleSoundsNothingButItsFadeReachesTheVoiceThatItWasGiven) {
  const NoteList notes = Prepare("Piano", {{0, 100, 30}, {1, 100, 40}, {2, 100, 50}, {3, 100, 60}, {4, 100, 70}});
  for (int tile = 0; tile < 5; ++tile) {
    // PlayAudioNotes turns a sample's name into its index. PlaySound takes that index with the
    // tile's number, by which the voice is addressed later.
    voices->PlaySound(midi->PlayAudioNotes({notes[tile]->soundName}).at(0), tile, 0, 1, 1);
    host.Advance(0.05f);
  }
  // No sample has the index 999. All five voices are busy, so tile 9 is given the oldest one,
  // which goes on ringing with key 30.
  voices->PlaySound(999, 9, 0, 1, 1);
  EXPECT_THAT(Keys(Listen(host, 0.1f)), ElementsAre(30, 40, 50, 60, 70)) << "nothing is cut, nothing new plays";
  // Fading tile 9 over 0.1 s therefore silences key 30.
  voices->AudioVolume(9, 0, 0, 0.1f);
  host.Advance(0.2f);
  EXPECT_THAT(Keys(Listen(host, 0.1f)), ElementsAre(40, 50, 60, 70)) << "the oldest voice was the one given";
}

TEST_F(NotePlaybackTest, ReleasingATileCancelsItsLaterNotesAndALossSilencesAll) {
  const NoteList notes = Prepare("Piano", {{0, 100, 30}, {240, 100, 40}});
  midi->PlayPianoNotes(0, notes, 1, 1, 0);
  // The second note is due 240 ticks, or 0.25 s, after the first, so it is still waiting when the
  // tile is let go. The half second that follows covers its time.
  midi->StopNotes(0);
  host.Advance(0.5f);
  EXPECT_THAT(Keys(Listen(host, 0.2f)), ElementsAre(30)) << "a piano rings on past its note's end";

  voices->MuteAll(true);
  host.Step();
  EXPECT_TRUE(Listen(host, 0.1f).IsSilent());
  voices->MuteAll(false);
  midi->PlayPianoNotes(0, notes, 1, 1, 0);
  // This has to drop the note that just started and the one still due; a second of listening runs
  // well past 0.25 s.
  midi->StopAllNotes();
  host.Step();
  EXPECT_TRUE(Listen(host, 1).IsSilent());
}

TEST_F(NotePlaybackTest, WithTheNativeSwitchNotesAreSilentOrPitchedByTheLoop) {
  // EnableABSuper alone takes the sampled notes away; EnableSuperMidi brings them back further
  // down.
  state::Configs().EnableABSuper = true;
  midi->PlayPianoNotes(0, Prepare("Piano", {{0, 100, 90}}), 1, 1, 0);
  EXPECT_TRUE(Listen(host, 0.1f).IsSilent());

  state::Configs().EnableSuperMidi = true;
  voices->curLoop = 2;
  // The pitch argument of 2 does not double the tone in this mode. The factor goes with curLoop
  // instead, and 900 Hz becomes about 913.7 Hz.
  midi->PlayPianoNotes(0, Prepare("Piano", {{0, 100, 90}}), 2, 1.5f, 0);
  EXPECT_NEAR(Listen(host, 1).Frequency(), 900 * 1.01525f, 0.5f);

  // Without its sampled notes the native mode leaves the voices alone, even when told to silence them.
  state::Configs().EnableSuperMidi = false;
  midi->StopAllNotes();
  EXPECT_FALSE(Listen(host, 0.1f).IsSilent());
  state::Configs().EnableSuperMidi = true;
  midi->StopAllNotes();
  host.Step();
  EXPECT_TRUE(Listen(host, 0.1f).IsSilent());
}

TEST_F(NotePlaybackTest, SamplesAreDownloadedOnceAndBadOnesAreNotKept) {
  server.On("/font/Piano/30.ogg").Text(SampleFile(30));
  // The server reports success here although the body is a web page, so the status alone is no
  // ground for keeping a file.
  server.On("/font/Piano/40.ogg").Text("<html>Sign in to this network</html>");
  server.On("/font/Piano/50.ogg").Status(404);
  server.On("/escaped.ogg").Text(SampleFile(30));
  // This one is on the device already but is no sound, and the server has no route that would
  // replace it.
  folder.Write("Piano/60.ogg", "damaged");
  // The backslash has to become a slash, since the route and the expected file are both
  // Piano/30.ogg. The path "../escaped" leads out of the sample folder to a route with a good
  // sample, so its bytes alone would give no cause to turn it down.
  const SampleList samples{{"Piano_30", "Piano\\30"}, {"Piano_40", "Piano/40"},  {"Piano_50", "Piano/50"},
                           {"Piano_60", "Piano/60"},  {"escaped", "../escaped"}, {"none", "empty_sound"}};
  const std::vector<float> progress = Load(samples);
  // Failed samples count as dealt with, so the progress still ends at 1.
  EXPECT_THAT(progress, ElementsAre(2.0f / 6, 1));
  EXPECT_EQ(log.TakeErrors("LoadSound error:: "), 4);
  EXPECT_EQ(log.TakeErrors("../escaped.ogg"), 1);
  EXPECT_TRUE(FileExists(DataFolder() / "Piano/30.ogg"));
  for (const char* bad : {"Piano/40.ogg", "Piano/60.ogg", "../escaped.ogg"})
    EXPECT_FALSE(FileExists(DataFolder() / bad)) << bad;

  // With this route failing, the sample can come from memory or from the device but not from the
  // server.
  server.On("/font/Piano/30.ogg").Status(500);
  EXPECT_THAT(Load({samples[0]}), ElementsAre(1)) << "still loaded";
  // An empty list lets go of the samples loaded before, while their files stay on the device.
  Load({});
  EXPECT_TRUE(midi->PlayAudioNotes({"Piano_30"}).empty());
  Load({samples[0]});
  EXPECT_THAT(midi->PlayAudioNotes({"Piano_30"}), ElementsAre(6)) << "from the device, under a new index";
}

TEST_F(NotePlaybackTest, AFullDiskIsReportedAndTheSampleStillPlays) {
  int reports = 0;
  core::FileUtilities::StorageFull().Add(&log, [&] { ++reports; });
  server.On("/font/Piano/30.ogg").Text(SampleFile(30));
  {
    // The fault lasts as long as this object, so the block ends it before the other kind of fault
    // begins.
    const auto fault = DiskFaults::FullDisk();
    Load({{"Piano_30", "Piano/30"}});
    EXPECT_EQ(midi->PlayAudioNotes({"Piano_30"}).size(), 1u);
    EXPECT_EQ(log.TakeErrors("Cannot write"), 1);
    midi->CopySoundFirstTime();
    // The words of the Cache resource name the packaged samples. Each copy fails by itself and the
    // loop goes on, so there is one error for each word.
    EXPECT_EQ(log.TakeErrors("Cannot write"), std::ssize(Words(Resources::Read("Cache").value())));
    EXPECT_EQ(reports, 0) << "a failed write is only logged";
  }
  server.On("/font/Piano/40.ogg").Text(SampleFile(40));
  // This kind of failure does reach StorageFull, once for the downloaded sample and once for the
  // copying.
  const auto fault = DiskFaults::FullDiskNoFolder();
  Load({{"Piano_40", "Piano/40"}});
  EXPECT_EQ(midi->PlayAudioNotes({"Piano_40"}).size(), 1u);
  midi->CopySoundFirstTime();
  EXPECT_EQ(log.TakeErrors("Error: "), 2) << "the copy stops at its first file";
  EXPECT_EQ(reports, 2);
}

TEST_F(NotePlaybackTest, ThePackagedSamplesFillOnlyTheGapsAndTheArtThatNothingShowsIsLetGo) {
  folder.Write("Piano/60.ogg", "downloaded");
  // Held weakly, so that the test itself does not keep the art alive.
  const std::weak_ptr<Sprite> unused = Sprite::Load("Shared/coin");
  const std::shared_ptr<Sprite> shown = Sprite::Load("Shared/star");
  midi->CopySoundFirstTime();
  EXPECT_EQ(ReadTextFile(DataFolder() / "Piano/60.ogg"), "downloaded");
  EXPECT_TRUE(ReadTextFile(DataFolder() / "Piano/61.ogg") == Resources::Read("Piano/61.ogg").value());
  host.Step(3);
  EXPECT_TRUE(unused.expired());
  EXPECT_EQ(Sprite::Load("Shared/star"), shown);
}

TEST_F(NotePlaybackTest, LostClipsAreLoadedAgainBehindAnOverlay) {
  std::vector<bool> overlay;
  AudioManager::Reloading.Add(&log, [&](bool on) { overlay.push_back(on); });
  // The clip is loaded from a sound of 0.4 ms, which the check below treats as lost. The
  // full-length file written after that is what a reload finds.
  folder.Write("Piano/30.ogg", SampleFile(30, 0.0004f));
  Load({{"Piano_30", "Piano/30"}});
  folder.Write("Piano/30.ogg", SampleFile(30));
  voices->CheckCachedFile();
  EXPECT_TRUE(overlay.empty());

  state::Configs().EnableABSuper = state::Configs().EnableSuperMidi = true;
  // The first check reloads the clip and the second finds it whole, so the overlay goes on and off
  // once, not twice.
  for (int check = 0; check < 2; ++check) {
    voices->CheckCachedFile();
    host.Advance(1);
  }
  EXPECT_THAT(overlay, ElementsAre(true, false));
  voices->PlaySound(midi->PlayAudioNotes({"Piano_30"}).at(0), 0, 0, 1, 1);
  EXPECT_THAT(Keys(Listen(host, 0.2f)), ElementsAre(30));
}

TEST_F(NotePlaybackTest, AWholeSongIsWalkedGroupByGroup) {
  const std::vector<TestNote> notes{{0, 9, 30}, {0, 9, 40}, {480, 9, 50}};
  Prepare("Piano", notes);
  // The two notes at tick 0 form one group and the note at 480 the next. The View note at 240 lies
  // between them and adds no group.
  folder.Write("song.mid", AsText(MidiFile({{"Piano", notes}, {"View", {{240, 9}}}})));
  midi->LoadSong("song.mid", false);
  EXPECT_THAT(midi->PlayNextNote(), ElementsAre(1, 2));
  midi->Pause();
  // A paused player returns nothing and keeps its place: after Play comes the second group, and
  // after the last group the song starts over.
  EXPECT_TRUE(midi->PlayNextNote().empty());
  midi->Play();
  EXPECT_THAT(midi->PlayNextNote(), ElementsAre(3));
  EXPECT_THAT(midi->PlayNextNote(), ElementsAre(1, 2));

  // As text "100" would come before "21", so this order shows that the names are compared as
  // numbers.
  std::vector clips{std::make_shared<AudioClip>("100"), std::make_shared<AudioClip>("21")};
  MidiPlayer::SortSample(clips);
  EXPECT_EQ(clips[0]->Name(), "21");
}

TEST_F(NotePlaybackTest, TheSourcesAreMadeAtTheFirstFrameOrByANoteThatComesBeforeIt) {
  const auto sources = [&] { return voices->GetNode().GetAllInChildren<AudioSource>().size(); };
  EXPECT_EQ(sources(), 0u);
  // Both calls come before the first frame. They leave one spare source and one pool behind, and
  // the tone asked for here is not heard after that frame.
  voices->PlayBgSound(test::Tone(500, 0.1f), 1, true);
  voices->PlaySound(1, 0, 0, 1, 1);
  EXPECT_EQ(sources(), 1u + AudioManager::maxSFXStream);
  host.Step();
  EXPECT_EQ(sources(), 1u + 2 * AudioManager::maxSFXStream) << "the first frame makes a fresh pool";
  EXPECT_TRUE(Listen(host, 0.1f).IsSilent());
}

TEST_F(NotePlaybackTest, TheSpareSourceAndTheNativeSamplePlayerSoundBesideTheVoices) {
  // The sources have to exist before the tone is asked for, or it would be lost with the first
  // frame.
  host.Step();
  voices->PlayBgSound(test::Tone(500, 0.1f), 1, true);
  server.On("/font/Piano/30.ogg").Text(SampleFile(30));
  AudioSLES::InitSdk(4);
  int sound = 0;
  voices->LoadSoundForAndroid("Piano/30.ogg", {&log, [&](bool, int id, const std::string&) { sound = id; }});
  ASSERT_TRUE(host.StepUntil([&] { return sound != 0; }));
  // The last argument is the rate: 300 Hz * 2 is heard as key 60, beside the 500 Hz tone of the
  // spare source.
  AudioSLES::Play(sound, 1, 2);
  EXPECT_THAT(Keys(Listen(host, 0.3f)), ElementsAre(50, 60));

  AudioSLES::Pause();
  voices->PauseBgSound(true);
  host.Step();
  EXPECT_TRUE(Listen(host, 0.1f).IsSilent());
  // The two pause apart from each other, so the 500 Hz tone stays away.
  AudioSLES::Resume();
  EXPECT_THAT(Keys(Listen(host, 0.3f)), ElementsAre(60));
  AudioSLES::StopAll();
  // Play returns the number by which one playing sound is stopped or turned down.
  AudioSLES::Stop(AudioSLES::Play(sound, 1, 1));
  AudioSLES::SetVolume(AudioSLES::Play(sound, 1, 1), 0);
  host.Step(2);
  EXPECT_TRUE(Listen(host, 0.1f).IsSilent());
  voices->UnLoadSoundForAndroidNative();
  EXPECT_EQ(AudioSLES::Play(sound, 1, 1), -1);

  AudioSLES::InitSdk(4);
  server.On("/font/Piano/40.ogg").Text(SampleFile(40));
  // Empty until the callback runs, which tells a refusal from an answer that is yet to come.
  std::optional<bool> loaded;
  const auto fault = DiskFaults::FullDisk();
  voices->LoadSoundForAndroid("Piano/40.ogg", {&log, [&](bool ok, int, const std::string&) { loaded = ok; }});
  ASSERT_TRUE(host.StepUntil([&] { return loaded.has_value(); }));
  EXPECT_FALSE(*loaded) << "a sample that could not be kept is not there to play";
  EXPECT_EQ(log.TakeErrors("Cannot write"), 1);
}

TEST_F(NotePlaybackTest, TheVoicesCanBeSpedUpTogetherAndTheirClipsDropped) {
  server.On("/font/Piano/30.ogg").Text(SampleFile(30));
  bool loaded = false;
  voices->LoadSound(7, "Piano/30.ogg", {&log, [&](bool ok, const std::string&) { loaded = ok; }});
  ASSERT_TRUE(host.StepUntil([&] { return loaded; }));
  voices->PlaySound(7, 0, 0, 1, 1);
  // The change reaches a voice that is already playing: 300 Hz becomes 600 Hz, and the reset
  // brings it back.
  voices->SetSpeedSoundsfx(2);
  EXPECT_EQ(voices->GetPitchModifier(), AudioManager::MOD_CONSTANT);
  EXPECT_THAT(Keys(Listen(host, 0.2f)), ElementsAre(60));
  voices->ResetSfxPlayerSpeed();
  host.Step();
  EXPECT_THAT(Keys(Listen(host, 0.2f)), ElementsAre(30));

  voices->UnLoadSoundForAudioClip();
  voices->PlaySound(7, 0, 0, 1, 1);
  host.Step();
  EXPECT_TRUE(Listen(host, 0.1f).IsSilent());
}

using SoundSceneTest = test::EngineTest;

TEST_F(SoundSceneTest, EachPressSoundsANoteOfTheTestSong) {
  Scene::LoadNow("MidiTest");
  // The first press loads the song and logs that; the second one plays.
  host.Tap({100, 100});
  EXPECT_TRUE(Listen(host, 2).IsSilent());
  EXPECT_EQ(log.TakeErrors("load file success"), 1);
  host.Tap({100, 100});
  EXPECT_GT(Listen(host, 0.3f).Peak(), 0.05f);
}

TEST_F(SoundSceneTest, AKeySoundsWhileItIsHeld) {
  Scene::LoadNow("SoundPoolTest");
  host.Step(2);
  const Vec2 key =
      Scene::FindComponent<Canvas>()->WorldToScreen(Scene::Find("Key69")->WorldRect().Center() - Vec2(0, 200));
  host.Press(key);
  const Sound held = Listen(host, 0.4f);
  // Key 69 is the A of 440 Hz in MIDI numbering, and 392 Hz is the G two keys below it.
  EXPECT_GT(held.Level(440), 0.02f);
  EXPECT_LT(held.Level(392), 0.005f);
  host.Release(key);
  host.Advance(0.3f);
  EXPECT_TRUE(Listen(host, 0.1f).IsSilent());
}

}  // namespace
}  // namespace tessaly::songs
