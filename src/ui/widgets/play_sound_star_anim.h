// The sounds of the star animation, which its clip's events call. The three stars rise in pitch.
#pragma once

#include "platform/audio/audio_source.h"

namespace tessaly::ui {

class PlaySoundStarAnim : public Component {
 public:
  static void Reflect(Type<PlaySoundStarAnim>& type);

  void Play1Star() { Play(*source1, star, 1, 1); }
  void Play2Star() { Play(*source2, star, 1.15f, 1); }
  void Play3Star() { Play(*source1, star, 1.3f, 1); }
  void PlayFirework() { Play(*source2, firework, 1, 0.35f); }

  Ref<AudioSource> source1, source2;
  std::shared_ptr<AudioClip> star, firework;

 private:
  static void Play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float pitch, float volume);
};

}  // namespace tessaly::ui
