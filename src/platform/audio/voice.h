// A voice plays one clip at a time. It is the engine under audio sources and the native player stand-ins.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/audio/pcm_reader.h"

namespace tessaly {

class AudioClip;
class MixerChannel;

/// Main thread only. A voice that is started while its clip is still being decoded begins once the clip is ready.
class Voice {
 public:
  Voice();
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  const std::shared_ptr<AudioClip>& Clip() const { return clip; }
  /// A different clip stops the voice.
  void SetClip(std::shared_ptr<AudioClip> value);

  void SetGain(float value);
  /// Resamples: speed and pitch change together.
  void SetPitch(float value);
  /// A change while playing throws away what was queued ahead, so this is not for every frame.
  void SetPlayback(const Playback& value);

  /// Resumes when paused. Otherwise starts at the time that was set since the last start or stop, else at 0.
  void Play();
  void Pause();
  /// Resumes when paused, and does nothing otherwise.
  void UnPause();
  void Stop();
  bool IsPlaying() const { return state == State::Playing && !HasEnded(); }
  bool IsPaused() const { return state == State::Paused; }

  /// Seconds of the clip, exact to the sample. 0 again after a stop and after the clip's end.
  double Time() const;
  void SetTime(double seconds);

  /// Amplitudes of what the voice is playing, in equal bands from 0 to 24 kHz (rectangular window).
  void GetSpectrum(std::span<float> bins, int channel) const;

  /// Keeps the mixer supplied with the sound of every playing voice. Called each frame.
  static void FeedAll();

 private:
  enum class State { Stopped, Playing, Paused };

  bool HasEnded() const;
  void Feed();
  /// Leaves the mixer, with `restingTime` at `seconds`.
  void Detach(double seconds);

  std::shared_ptr<AudioClip> clip;
  float gain = 1;
  float pitch = 1;
  Playback playback;

  State state = State::Stopped;
  double restingTime = 0;  ///< The position while there is no channel.
  double cue = 0;          ///< Where the next Play starts.
  bool readToEnd = false;
  std::optional<PcmReader> reader;  ///< In place, so that a start allocates nothing.
  std::unique_ptr<MixerChannel> channel;
};

}  // namespace tessaly
