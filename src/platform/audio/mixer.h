// The mixer sums its channels into 48 kHz stereo. It owns no device: whoever wants sound calls Render.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tessaly {

inline constexpr int kMixRate = 48000;
inline constexpr int kMixBlockFrames = 256;

/// One input of the mixer: a queue of stereo chunks that is played at a gain and a pitch. Main thread only.
class MixerChannel {
 public:
  MixerChannel();
  ~MixerChannel();
  MixerChannel(const MixerChannel&) = delete;
  MixerChannel& operator=(const MixerChannel&) = delete;

  void SetGain(float gain);
  void SetPitch(float pitch);

  /// Appends interleaved stereo, and frees the chunks that were played.
  void Queue(std::span<const float> stereo, int rate);
  /// Starts the queue, or starts it again after it ran dry. Called each frame, it also keeps the sound in time.
  void Run();

  /// Both count frames of the queued sound, from the channel's creation.
  std::int64_t Queued() const { return queued; }
  std::int64_t Played() const;

 private:
  struct Chunk {
    unsigned buffer;
    std::int64_t frames;
  };

  friend class Mixer;

  int State() const;
  void FreeChunks(int count);
  /// Empties the queue and starts the count of frames again, for another sound.
  void Reset();
  void KeepTime();

  unsigned source = 0;  ///< 0 when the mixer had no input left: such a channel swallows its sound.
  std::vector<Chunk> chunks;
  std::int64_t queued = 0;
  std::int64_t freed = 0;

  int rate = kMixRate;
  float pitch = 1;
  double step = 0;    ///< Frames of the sound that the mixer takes for each of its own.
  double behind = 0;  ///< Frames by which that has left the sound behind its true pace.
  std::uint64_t timedAtFrame = 0;
};

/// OpenAL Soft's context is process-wide, so there is one mixer, made on first use.
class Mixer {
 public:
  static Mixer& Get();

  /// Fills interleaved stereo. May run on the audio thread: it neither allocates nor touches files.
  void Render(std::span<float> stereo);

  void SetGain(float gain);
  /// Frames mixed so far.
  std::uint64_t Frames() const { return frames; }

  /// A channel for a new sound. One whose fade is over is used again, so that starting a note seldom allocates.
  std::unique_ptr<MixerChannel> NewChannel();
  /// Ramps a channel down over the next block and then frees it; cutting it off would click.
  void FadeOut(std::unique_ptr<MixerChannel> channel);
  /// Frees the channels whose ramp is over, or keeps them for NewChannel.
  void Sweep();
  /// Mixes the ramps of every fading channel to nowhere and sweeps them, so that the next block starts in silence.
  void PlayOutFades();

  ~Mixer();

 private:
  struct Device;
  struct Fading {
    std::unique_ptr<MixerChannel> channel;
    std::uint64_t silentAfterBlock;
  };

  Mixer();

  std::unique_ptr<Device> device;
  std::vector<Fading> fading;
  std::vector<std::unique_ptr<MixerChannel>> spare;
  std::atomic<std::uint64_t> blocks = 0, frames = 0;
};

}  // namespace tessaly
