#include "ui/widgets/play_sound_star_anim.h"

namespace tessaly::ui {

REGISTER_CLASS(PlaySoundStarAnim);

void PlaySoundStarAnim::Reflect(Type<PlaySoundStarAnim>& type) {
  type.Field("source1", &PlaySoundStarAnim::source1)
      .Field("source2", &PlaySoundStarAnim::source2)
      .Field("star", &PlaySoundStarAnim::star)
      .Field("firework", &PlaySoundStarAnim::firework)
      .Method("Play1Star", &PlaySoundStarAnim::Play1Star)
      .Method("Play2Star", &PlaySoundStarAnim::Play2Star)
      .Method("Play3Star", &PlaySoundStarAnim::Play3Star)
      .Method("PlayFirework", &PlaySoundStarAnim::PlayFirework);
}

void PlaySoundStarAnim::Play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float pitch, float volume) {
  source.SetPitch(pitch);
  source.SetVolume(volume);
  source.SetClip(clip);
  source.Play();
}

}  // namespace tessaly::ui
