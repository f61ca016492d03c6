// A piano on the native sound pool: a key sounds while it is pressed. `scripts/run --scene SoundPoolTest` shows one.
#pragma once

#include <map>

#include "platform/audio/audio_source.h"
#include "platform/audio/sound_pool.h"
#include "platform/scene/component.h"

namespace tessaly::songs {

/// Keys are MIDI key numbers, from 21 to 108.
class AudioWrapper : public Component {
 public:
  static void Reflect(Type<AudioWrapper>& type);

  /// A fresh pool, with nothing loaded.
  void InitPool(int maxStreams);
  /// Both ends are included.
  void LoadSoundBuffer(int from, int to);
  /// The pool's id of the key's sample, or -1.
  int LoadSoundAndroid(int key);

  void PlaySound(int key);
  /// Fades the key's latest stream out.
  void PauseSound(int key);
  /// No audio source plays keys here, so the answer is always the same, and nothing sounds.
  int PlaySoundWithAudioSource(int) const { return audioIndex; }

 private:
  void OnStarted() override;
  void OnDestroyed() override {
    audioSources.clear();
    InitPool(0);
  }
  Routine decreaseVolume(int stream);

  SoundPool pool{0};
  std::map<int, int> soundBank;
  std::map<int, int> soundStream;
  /// Sources for keys played without the pool; none is made yet.
  std::vector<Ref<AudioSource>> audioSources;
  int audioIndex = 0;
};

}  // namespace tessaly::songs
