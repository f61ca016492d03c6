/*
 * Drives AudioEffectManager through the test host and measures what is heard. The menu sounds
 * differ in pitch, so VolumeIn can pick one out of the mix by its frequency. The clock runs on
 * from one expectation to the next within a test, so the order of calls and waits is part of what
 * is checked. The last test plays the shipped sounds instead and asks only that they are loud
 * enough to hear.
 */
#include "platform/data/assets.h"
#include "platform/storage/preferences.h"
#include "song_test.h"
#include "songs/sound/audio_effect_manager.h"
#include "support/sound.h"

namespace tessaly::songs {
namespace {

using test::Listen;

/// The menu's music is a tone of 300 Hz, the continue loop one of 500 and the miss one of 700.
class InterfaceSoundTest : public SongTest {
 protected:
  InterfaceSoundTest() {
    for (const int hertz : {300, 500, 700}) {
      folder.Write(fmt::format("assets/resources/{}.ogg", hertz), test::WavFile(test::Sine(hertz, 1, 0.4f)));
    }
    Assets::AddFolder(folder.Path() / "assets");
    test::Build(R"(<Node><AudioEffectManager bgEffect="300.ogg" continueEffect="500.ogg" missNote="700.ogg"/></Node>)");
    sounds = AudioEffectManager::Instance();
  }

  /// The volume at which a tone plays `seconds` from now.
  float VolumeIn(float seconds, float hertz) {
    host.Advance(seconds);
    // Dividing by 0.4, the amplitude of the tones, gives the volume, and rounding to steps of 0.05
    // lets the tests use EXPECT_EQ: a level of 0.203 gives 10.15, then 10, then 0.5.
    return std::round(Listen(host, 0.1f).Level(hertz) / 0.4f * 20) / 20;
  }

  Ref<AudioEffectManager> sounds;
};

TEST_F(InterfaceSoundTest, TheMenuMusicStartsLateLoopsAndFadesOut) {
  sounds->PlayBGwithCache(2);
  EXPECT_EQ(VolumeIn(1.8f, 300), 0);
  EXPECT_EQ(VolumeIn(2, 300), 0.5f);

  // A start asked for during the fade is lost: a quarter second on, the music is at half of its
  // 0.5, and later it is silent.
  sounds->StopBG(true);
  sounds->PlayBG(0.1f);
  EXPECT_EQ(VolumeIn(0.25f, 300), 0.25f);
  EXPECT_EQ(VolumeIn(1, 300), 0);

  // One stop must cancel both waiting starts; a remaining one would sound within the 3 seconds.
  sounds->PlayBG(2);
  sounds->PlayBG(2);
  sounds->StopBG(true);
  EXPECT_EQ(VolumeIn(3, 300), 0) << "a song was chosen before the music began";

  sounds->PlayBG(0);
  sounds->StopBG(false);
  EXPECT_EQ(VolumeIn(1.2f, 300), 0);
  sounds->PlayBG(0);
  EXPECT_EQ(VolumeIn(0.1f, 300), 0.5f) << "a fade without a stop holds nothing back once it is over";
  sounds->StopBG(true);
  host.Advance(1.2f);

  Preferences::SetInt("soundbackground", 0);
  sounds->PlayBGwithCache(0);
  EXPECT_EQ(VolumeIn(0.5f, 300), 0);
  // Unmuting alone brings the music up, with no second start.
  sounds->MuteBGSound(false);
  EXPECT_EQ(VolumeIn(0.1f, 300), 0.5f);
}

TEST_F(InterfaceSoundTest, APreviewTakesTheMusicsPlace) {
  sounds->PlayBG(0);
  host.Step(2);
  sounds->PlayPreviewSong(test::Tone(900, 1, 0.4f));
  EXPECT_EQ(VolumeIn(2, 900), 1);
  EXPECT_EQ(VolumeIn(0, 300), 0);
  sounds->StopPreviewSong();
  EXPECT_EQ(VolumeIn(2.8f, 300), 0);
  EXPECT_EQ(VolumeIn(0.2f, 300), 0.5f);
}

TEST_F(InterfaceSoundTest, EffectsSoundOverTheContinueLoop) {
  sounds->PlayContinuePopup();
  host.Advance(2);
  sounds->PlayMissNote();
  EXPECT_EQ(VolumeIn(0, 700), 0.4f);
  EXPECT_EQ(VolumeIn(0, 500), 1);
  sounds->MuteAll(true);
  EXPECT_EQ(VolumeIn(0.05f, 500), 0);
  sounds->MuteAll(false);
  // Played again so that an effect is sounding when the loop is stopped.
  sounds->PlayMissNote();
  sounds->StopContinuePopup();
  EXPECT_EQ(VolumeIn(0.05f, 500), 0);
  EXPECT_EQ(VolumeIn(0, 700), 0) << "the effect source stops whole";

  sounds->PlayWithLoop(test::Tone(900, 1, 0.4f), 1);
  sounds->StopContinuePopup();
  EXPECT_EQ(VolumeIn(0.05f, 900), 1) << "another loop is left alone";
}

TEST(ShippedSoundTest, EveryEffectIsAudible) {
  test::TempFolder folder;
  test::LogWatch log;
  HeadlessHost host({folder.Path()});
  test::Build(R"(<Use template="Services/Songs"/>)");
  using M = AudioEffectManager;
  int number = 0;
  // PlayContinuePopup goes last because it loops and would sound under any effect after it.
  for (const auto play :
       {&M::PlayClickBtn, &M::PlayTabChange, &M::PlayGoToGame, &M::PlayMissNote, &M::PlayRubyEffect, &M::PlayLevelPopup,
        &M::PlayEndLess, &M::PlayOpenChestTap, &M::PlayTutorialSuccess, &M::PlayTutorialFail, &M::PlaySwipe,
        &M::PlayNewBestScore, &M::PlayOpenBoxEffect, &M::PlayOpenChestEffect, &M::PlayOnlineWin,
        &M::PlayOnlineWinResult, &M::PlayOnlineDeath, &M::PlayEffectAddAvatar, &M::PlayContinuePopup}) {
    host.StepBy(6);
    (*M::Instance().*play)();
    EXPECT_GT(Listen(host, 0.5f).Peak(), 0.02f) << number++;
  }
}

}  // namespace
}  // namespace tessaly::songs
