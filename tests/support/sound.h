// Makes test sounds, and measures what the mixer put out.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/host/headless_host.h"

namespace tessaly::test {

/// A stretch of the mix. The measures are those of the left side.
struct Sound {
  std::vector<float> left, right;

  Sound Between(float fromSeconds, float toSeconds) const;
  Sound RightSide() const { return {right, left}; }

  float Peak() const;
  float Rms() const;
  bool IsSilent() const { return Peak() < 0.001f; }
  /// Seconds until it is first audible; its whole length when it never is.
  float Onset() const;
  /// The amplitude of one frequency, whatever else sounds. It tells tones apart that are 2 / length hertz from it.
  float Level(float hertz) const;
  /// The frequency of a single tone.
  float Frequency() const;
};

/// Keeps everything that is mixed during its life.
class Recorder : public Object {
 public:
  Recorder();

  Sound sound;
};

/// Runs frames for `seconds` and gives what was heard. A stopped sound takes one block (5 ms) to die away, so step a
/// frame before listening for silence.
Sound Listen(HeadlessHost& host, float seconds);

/// A mono sine at 44.1 kHz, as samples, as a ready clip, and as the bytes of a WAV file (any extension decodes).
Pcm Sine(float hertz, float seconds, float amplitude = 0.25f);
std::shared_ptr<AudioClip> Tone(float hertz, float seconds, float amplitude = 0.25f);
std::string WavFile(const Pcm& pcm);

}  // namespace tessaly::test
