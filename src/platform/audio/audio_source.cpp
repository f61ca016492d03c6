/*
 * Plays one clip through a main voice, and one-shots through voices of their own. The setters
 * store a field and call Apply, which passes the fields on to the voices; Play, PlayOneShot and
 * SetPosition also call it before they start or move a voice. Enabling the source may start it,
 * and Stop drops the one-shots.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio.h"

namespace tessaly {

REGISTER_CLASS(AudioSource);

void AudioSource::Reflect(Type<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
  clip = std::move(value);
  Apply();
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  Apply();
}

void AudioSource::SetPitch(float value) {
  pitch = value;
  Apply();
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  Apply();
}

void AudioSource::SetMuted(bool value) {
  mute = value;
  Apply();
}

void AudioSource::SetPosition(float seconds) {
  // Hands over the clip first, so that the time is set on the sound it is meant for.
  Apply();
  voice.SetTime(seconds);
}

void AudioSource::Play() {
  Apply();
  // Asked of the node, since a neighbour may call this while it wakes, just before this source is enabled.
  if (IsEnabled() && GetNode().IsActiveInHierarchy()) voice.Play();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale) {
  if (!sound || !IsEnabled() || !GetNode().IsActiveInHierarchy()) return;
  // Shots that have ended stay in the list until here or Stop. This comes before the new shot is
  // added, which does not play yet and would be removed too.
  oneShots.remove_if([](const OneShot& shot) { return !shot.voice.IsPlaying(); });
  OneShot& shot = oneShots.emplace_back();
  shot.scale = volumeScale;
  shot.voice.SetClip(std::move(sound));
  // Runs after the scale is set and before the start, so that the shot has its gain and pitch from
  // the beginning.
  Apply();
  shot.voice.Play();
}

void AudioSource::Pause() {
  voice.Pause();
  for (OneShot& shot : oneShots) shot.voice.Pause();
}

void AudioSource::UnPause() {
  voice.UnPause();
  for (OneShot& shot : oneShots) shot.voice.UnPause();
}

void AudioSource::Stop() {
  voice.Stop();
  oneShots.clear();
}

void AudioSource::OnEnabled() {
  Engine::Use<Audio>();  // So that the device is open before the first sound.
  if (playOnAwake) Play();
}

void AudioSource::Apply() {
  const float gain = mute ? 0 : volume;
  voice.SetClip(clip);
  voice.SetGain(gain);
  voice.SetPitch(pitch);
  voice.SetPlayback({.repeats = loop ? Playback::kForever : 0});
  for (OneShot& shot : oneShots) {
    // A volume of 0.5 and a scale of 0.5 give 0.25. Muting makes it 0 and leaves the stored volume
    // alone.
    shot.voice.SetGain(gain * shot.scale);
    shot.voice.SetPitch(pitch);
  }
}

}  // namespace tessaly
