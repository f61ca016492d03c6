// The frames of a sound kept as its file, decoded on a worker a few seconds ahead of where they are read.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/pcm.h"

namespace tessaly {

/// Main thread only. It is read straight through from `firstFrame`, going round to the start `repeats` more times, as a
/// `PcmReader` with the same two values reads decoded samples; the frames after the first piece arrive in a later
/// frame. So that a start, a seek or a resume sounds at once, as with decoded samples, the first third of a second is
/// at hand from the start: the sound's head holds it, or else `seeker` decodes it inside the constructor, which takes
/// about a millisecond.
class PcmStream {
 public:
  PcmStream(std::shared_ptr<const EncodedSound> sound, PcmDecoder* seeker, std::int64_t firstFrame, int repeats);
  ~PcmStream();
  PcmStream(const PcmStream&) = delete;
  PcmStream& operator=(const PcmStream&) = delete;

  /// Up to `most` frames from `frame` on, interleaved: the frame that reading has reached. Empty while they are being
  /// decoded, and past the end. The span is good until the next call.
  std::span<const std::int16_t> Frames(std::int64_t frame, std::int64_t most);
  /// Whether the latest call of `Frames` came back short for want of decoded frames.
  bool IsWaiting() const { return waiting; }

  /// One sample in -1..1 near the reading point, a few seconds back at most; 0 for one that is not at hand.
  float At(std::int64_t frame, int channel) const;

  /// The worker that decodes a stream's pieces.
  struct Decoding;

 private:
  struct Piece {
    std::int64_t first = 0;
    std::vector<std::int16_t> samples;
  };

  std::int64_t FramesOf(const Piece& piece) const { return std::ssize(piece.samples) / sound->channels; }
  bool Holds(const Piece& piece, std::int64_t frame) const {
    return frame >= piece.first && frame < piece.first + FramesOf(piece);
  }
  const Piece* Find(std::int64_t frame) const;
  /// Takes in what the worker has decoded since the last call.
  void Collect();
  /// Asks for the next pieces when fewer than a few seconds are decoded or on their way.
  void Request(std::int64_t frame);
  /// Goes round to the start when the plan has reached the end and a repeat is left.
  void WrapPlan();

  // Every list and buffer is made at the start with room for what a steady reading needs, so that reading on
  // allocates nothing on the main thread.
  std::shared_ptr<const EncodedSound> sound;
  std::vector<Piece> ahead;   ///< Not yet read past, in reading order.
  std::vector<Piece> behind;  ///< Read past, kept for a look back.
  std::int64_t behindFrames = 0;
  std::vector<std::vector<std::int16_t>> spare;  ///< Buffers for the pieces to come.
  std::int64_t planned;                          ///< Where the next piece that is asked for begins.
  int repeatsLeft;
  bool waiting = false;
  std::int64_t onTheirWay = 0;  ///< Frames of the pieces that the worker has not handed back yet.
  std::unique_ptr<Decoding> decoding;
  /// Where `Find` last found a frame: in `ahead` (0) or `behind` (1), and at which place.
  mutable struct { std::size_t list = 0, index = 0; } found;
};

}  // namespace tessaly
