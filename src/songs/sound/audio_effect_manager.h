// Every sound that is neither a note nor the backing track: clicks, rewards, the miss, and the menu's music.
#pragma once

#include "core/base/singleton.h"
#include "platform/audio/audio_source.h"

namespace tessaly::songs {

/// Its clips come from the template "Services/Songs". In a scene without that, it is silent.
class AudioEffectManager : public core::SingletonMono<AudioEffectManager> {
 public:
  using Clip = std::shared_ptr<AudioClip>;

  static void Reflect(Type<AudioEffectManager>& type);

  void PlayClickBtn() { PlaySound(clickBtn); }
  void PlayTabChange() { PlaySound(changeTab); }
  void PlayGoToGame() { PlaySound(playGame); }
  void PlayMissNote() { PlaySound(missNote, 0.4f); }
  void PlayRubyEffect() { PlaySound(rubyEffect); }
  void PlayLevelPopup() { PlaySound(levelPopUp); }
  void PlayEndLess() { PlaySound(effectEndless); }
  void PlayOpenChestTap() { PlaySound(chestTapEffect); }
  void PlayTutorialSuccess() { PlaySound(tutorialSuccess); }
  void PlayTutorialFail() { PlaySound(tutorialFail); }
  void PlaySwipe() { PlaySound(swipe); }
  void PlayContinuePopup() { PlayWithLoop(continueEffect, 1); }
  void StopContinuePopup() { StopSound(continueEffect); }
  void PlayNewBestScore() { PlaySound(newBestScore); }
  void PlayOpenBoxEffect() { PlaySound(openBox); }
  void PlayOpenChestEffect() { PlaySound(onlineWinResult); }
  void PlayOnlineWin() { PlaySound(onlineWin); }
  void PlayOnlineWinResult() { PlaySound2(onlineWinResult, 0.5f); }
  void PlayOnlineDeath() { PlaySound2(onlineDeath, 0.65f); }
  void PlayEffectAddAvatar() { PlaySound(effectAddFriend, 0.5f); }

  /// Once, on top of the other effects.
  void PlaySound(const Clip& clip, float volume = 1) { effectAu->PlayOneShot(clip, volume); }
  /// Once, in place of the last sound of the second source.
  void PlaySound2(const Clip& clip, float volume);
  void PlayWithLoop(const Clip& clip, float volume);
  /// Ends that loop, if it is the one that plays.
  void StopSound(const Clip& clip);

  /// Starts the menu's music after `delay` seconds, unless it is muted or still fading out by then.
  void PlayBG(float delay);
  /// The same, after muting or unmuting it by the preference "soundbackground".
  void PlayBGwithCache(float delay);
  /// Fades the music out over a second, and with `isStop` then stops it.
  void StopBG(bool isStop);
  void MuteBGSound(bool onMute);
  void SetVolumBGmusic(float volume, bool forceMute);

  /// Loops the clip in place of the menu's music.
  void PlayPreviewSong(const Clip& clip);
  /// The music comes back 3 s later.
  void StopPreviewSong();
  void ForceStopPreviewSong() { previewAu->Stop(); }
  void WaitForPlayBGSong();

  void MuteAll(bool isMute);

  bool mute = false;  ///< The menu's music is switched off.

 private:
  void OnCreated() override;
  Routine PlayDelayBG(float wait);
  float MusicVolume() const { return volumForceMute ? 0 : 0.5f; }

  Ref<AudioSource> bgAu, effectAu, effectAu2, previewAu;
  Clip bgEffect, missNote, newBestScore, playGame, clickBtn, changeTab, rubyEffect, levelPopUp, effectEndless,
      continueEffect, onlineWin, onlineDeath, onlineWinResult, openBox, chestTapEffect, effectAddFriend,
      tutorialSuccess, tutorialFail, swipe;

  bool stopping = false;
  bool volumForceMute = false;
  RoutineHandle bgCoroutine;
};

}  // namespace tessaly::songs
