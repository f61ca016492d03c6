// The component that plays a clip, with any number of one-shots on top.
#pragma once

#include <list>

#include "platform/audio/audio_clip.h"
#include "platform/audio/voice.h"
#include "platform/scene/component.h"

namespace tessaly {

/// `<AudioSource clip="Sounds/swipe.ogg" volume="0.5" loop="true" playOnAwake="true"/>`. It stops when it is disabled,
/// and does not start while it is.
class AudioSource : public Component {
 public:
  static void Reflect(Type<AudioSource>& type);

  const std::shared_ptr<AudioClip>& Clip() const { return clip; }
  /// A different clip stops the one that plays.
  void SetClip(std::shared_ptr<AudioClip> value);

  float Volume() const { return volume; }
  /// 0 to 1.
  void SetVolume(float value);
  float Pitch() const { return pitch; }
  /// Speed and pitch change together: 2 is an octave up in half the time.
  void SetPitch(float value);
  bool Loops() const { return loop; }
  void SetLoop(bool value);
  bool IsMuted() const { return mute; }
  void SetMuted(bool value);

  /// Resumes when paused. Otherwise starts the clip afresh: at the time set since the last start or stop, else at 0.
  void Play();
  /// Plays `sound` once over whatever is playing, at `volumeScale` times the source's volume.
  void PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale = 1);
  // These three include the one-shots.
  void Pause();
  void UnPause();
  void Stop();
  /// Whether the clip plays; one-shots do not count.
  bool IsPlaying() const { return voice.IsPlaying(); }

  /// Seconds of the clip, so it runs faster with the pitch. 0 after a stop and after the clip's end.
  float Position() const { return static_cast<float>(voice.Time()); }
  /// Holds when it is set before `Play`, too.
  void SetPosition(float seconds);

  /// Amplitudes of the clip as it is heard now, in equal bands from 0 to 24 kHz, with a rectangular window.
  void GetSpectrum(std::span<float> bins, int channel = 0) const { voice.GetSpectrum(bins, channel); }

  bool playOnAwake = false;

 private:
  struct OneShot {
    Voice voice;
    float scale = 1;
  };

  void OnEnabled() override;
  void OnDisabled() override { Stop(); }
  /// Hands the fields to the voices.
  void Apply();

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;

  Voice voice;
  std::list<OneShot> oneShots;
};

}  // namespace tessaly
