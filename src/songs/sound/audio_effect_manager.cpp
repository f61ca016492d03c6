/*
 * Plays the background music, a song preview, a looping effect and a single effect, each on a
 * source of its own. A start of the music waits in `bgCoroutine` and checks on waking whether it
 * is still wanted. `mute` holds the music back by the player's setting, and `stopping` does so
 * while StopBG fades it out. A preview silences the music, and a delayed check brings it back.
 */
#include "songs/sound/audio_effect_manager.h"

#include "platform/animation/tween.h"
#include "platform/storage/preferences.h"

namespace tessaly::songs {
namespace {

void Start(AudioSource& source, const AudioEffectManager::Clip& clip, bool loop) {
  source.SetClip(clip);
  source.SetLoop(loop);
  source.Play();
}

}  // namespace

REGISTER_CLASS(AudioEffectManager);

void AudioEffectManager::Reflect(Type<AudioEffectManager>& type) {
  using Self = AudioEffectManager;
  type.Field("bgEffect", &Self::bgEffect)
      .Field("missNote", &Self::missNote)
      .Field("newBestScore", &Self::newBestScore)
      .Field("playGame", &Self::playGame)
      .Field("clickBtn", &Self::clickBtn)
      .Field("changeTab", &Self::changeTab)
      .Field("rubyEffect", &Self::rubyEffect)
      .Field("levelPopUp", &Self::levelPopUp)
      .Field("effectEndless", &Self::effectEndless)
      .Field("continueEffect", &Self::continueEffect)
      .Field("onlineWin", &Self::onlineWin)
      .Field("onlineDeath", &Self::onlineDeath)
      .Field("onlineWinResult", &Self::onlineWinResult)
      .Field("openBox", &Self::openBox)
      .Field("chestTapEffect", &Self::chestTapEffect)
      .Field("effectAddFriend", &Self::effectAddFriend)
      .Field("tutorialSuccess", &Self::tutorialSuccess)
      .Field("tutorialFail", &Self::tutorialFail)
      .Field("swipe", &Self::swipe);
}

// The playing methods use these sources without a check, so this has to run before them.
void AudioEffectManager::OnCreated() {
  for (Ref<AudioSource>* source : {&bgAu, &effectAu, &effectAu2, &previewAu}) *source = GetNode().Add<AudioSource>();
}

void AudioEffectManager::PlaySound2(const Clip& clip, float volume) {
  effectAu2->SetVolume(volume);
  Start(*effectAu2, clip, false);
}

// An empty clip leaves the current loop running.
void AudioEffectManager::PlayWithLoop(const Clip& clip, float volume) {
  if (!clip) return;
  effectAu->SetVolume(volume);
  Start(*effectAu, clip, true);
}

// The clip is compared so that a caller does not stop a loop that has replaced its own. Sounds
// from PlaySound2 are on another source and are not reached.
void AudioEffectManager::StopSound(const Clip& clip) {
  if (effectAu->IsPlaying() && effectAu->Clip() == clip) effectAu->Stop();
}

void AudioEffectManager::PlayBG(float delay) {
  // Kept so that a start left pending by an earlier call cannot outlive `StopBG` and begin the menu's music under the
  // song that was chosen meanwhile (a plainly wrong result): only the latest request stands.
  bgCoroutine.Stop();
  bgCoroutine = SharedRoutines::Run(this, PlayDelayBG(delay));
}

// An unset preference counts as on. When the music is off, a start already pending gives up on
// waking, because `mute` is set here.
void AudioEffectManager::PlayBGwithCache(float delay) {
  mute = Preferences::GetInt("soundbackground", 1) == 0;
  if (!mute) PlayBG(delay);
}

Routine AudioEffectManager::PlayDelayBG(float wait) {
  co_await Seconds(wait);
  // Checked after the wait, since all three can change during it. A start that wakes during a fade
  // is dropped, not postponed.
  if (stopping || mute || previewAu->IsPlaying()) co_return;
  bgAu->SetVolume(MusicVolume());
  // Music that still plays keeps its place and only gets its volume back.
  if (!bgAu->IsPlaying()) Start(*bgAu, bgEffect, true);
}

void AudioEffectManager::StopBG(bool isStop) {
  bgCoroutine.Stop();
  previewAu->Stop();
  stopping = true;
  // An older fade must not go on writing the volume beside the new one.
  Tween::KillAll(bgAu.Get());
  const auto setVolume = [music = bgAu](float volume) { music->SetVolume(volume); };
  const Callback<> faded(this, [this, isStop] {
    if (isStop) bgAu->Stop();
    // Kept also without `isStop`, so that a fade that leaves the loop playing unheard does not hold back every later
    // start for the rest of the run (a plainly wrong result).
    stopping = false;
  });
  Tween::Between(bgAu.Get(), bgAu->Volume(), 0.0f, 1, setVolume).OnComplete(faded);
}

void AudioEffectManager::MuteBGSound(bool onMute) {
  if (std::exchange(mute, onMute) == onMute) return;
  // PlayDelayBG gives up while `stopping` is set, and the end of a fade clears it, so a running
  // fade is finished before the music is started.
  Tween::CompleteAll(bgAu.Get());
  onMute ? StopBG(true) : PlayBG(0);
}

// The next start of the music puts MusicVolume() back.
void AudioEffectManager::SetVolumBGmusic(float volume, bool forceMute) {
  bgAu->SetVolume(volume);
  previewAu->SetVolume(volume);
  volumForceMute = forceMute;
}

void AudioEffectManager::PlayPreviewSong(const Clip& clip) {
  // Silenced, not stopped, so that the music can return where it has got to when the preview ends.
  bgAu->SetVolume(0);
  Start(*previewAu, clip, true);
}

void AudioEffectManager::StopPreviewSong() {
  previewAu->Stop();
  CallAfter(3, {this, &AudioEffectManager::WaitForPlayBGSong});
}

void AudioEffectManager::WaitForPlayBGSong() {
  // Another preview may have begun since StopPreviewSong asked for this call.
  if (mute || previewAu->IsPlaying()) return;
  bgAu->SetVolume(MusicVolume());
  if (!bgAu->IsPlaying()) PlayBGwithCache(2);
}

// Uses the sources' own mute flag and leaves `mute`, which MuteBGSound compares against, as it is.
void AudioEffectManager::MuteAll(bool isMute) {
  for (const Ref<AudioSource>& source : {bgAu, effectAu, effectAu2, previewAu}) source->SetMuted(isMute);
}

}  // namespace tessaly::songs
