// Turns decoded sound into the stereo chunks that a mixer channel plays: from a position, looped, time-stretched.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/pcm.h"

namespace soundtouch {
class SoundTouch;
}

namespace tessaly {

/// What is done to the samples themselves, ahead of the mixer.
struct Playback {
  static constexpr int kForever = -1;

  int repeats = 0;  ///< Passes after the first.
  float tempo = 1;  ///< Changes the speed and keeps the pitch.
  float left = 1;   ///< The gain of each side.
  float right = 1;

  bool operator==(const Playback&) const = default;
};

class PcmReader {
 public:
  /// `pcm` must outlive the reader.
  PcmReader(const Pcm& pcm, std::int64_t firstFrame, Playback playback = {});
  ~PcmReader();

  /// Fills the front of `stereo` and returns that part, which is empty once the sound is over.
  std::span<float> Read(std::span<float> stereo);

  /// The frame of the sound that is reached after `frames` frames of output.
  std::int64_t FrameAfter(std::int64_t frames) const;

 private:
  std::span<float> Copy(std::span<float> stereo);

  const Pcm& pcm;
  std::int64_t firstFrame;
  std::int64_t nextFrame;
  Playback playback;
  int repeatsLeft;
  bool flushed = false;
  std::unique_ptr<soundtouch::SoundTouch> stretcher;  ///< None at tempo 1.
};

/// Beats per minute of a piece of music, or 0 when it has no steady beat.
float DetectTempo(const Pcm& pcm);

}  // namespace tessaly
