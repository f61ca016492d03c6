// Turns decoded sound into the stereo chunks that a mixer channel plays: from a position, looped, time-stretched.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/pcm.h"
#include "platform/audio/pcm_stream.h"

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

/// Main thread only, for a kept sound; any thread for decoded samples.
class PcmReader {
 public:
  /// `pcm` must outlive the reader.
  PcmReader(const Pcm& pcm, std::int64_t firstFrame, Playback playback = {});
  /// `seeker`, if any, must outlive the reader.
  PcmReader(std::shared_ptr<const EncodedSound> sound, PcmDecoder* seeker, std::int64_t firstFrame,
            Playback playback = {});
  ~PcmReader();

  /// Fills the front of `stereo` and returns that part, which falls short once the sound is over, or while a kept
  /// sound's next frames are still being decoded.
  std::span<float> Read(std::span<float> stereo);
  /// Whether the latest read fell short for want of decoded frames, which a later frame brings.
  bool IsWaiting() const { return stream && stream->IsWaiting(); }

  /// The frame of the sound that is reached after `frames` frames of output.
  std::int64_t FrameAfter(std::int64_t frames) const;

  /// One sample in -1..1 of a frame around the one being heard; 0 for a frame that is not at hand.
  float At(std::int64_t frame, int channel) const;
  std::int64_t Frames() const { return length; }

 private:
  /// Sets up the time-stretch that a tempo other than 1 needs.
  void Stretch();
  std::span<float> Copy(std::span<float> stereo);
  /// Up to `most` frames from `frame` on.
  std::span<const std::int16_t> FramesFrom(std::int64_t frame, std::int64_t most);

  const Pcm* pcm = nullptr;           ///< For decoded samples,
  std::unique_ptr<PcmStream> stream;  ///< else for a kept sound.
  int rate;
  int channels;
  std::int64_t length;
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
