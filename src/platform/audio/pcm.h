// Decoded sound, and the decoder that makes it from OGG, MP3 or WAV bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/base/bytes.h"

struct sf_private_tag;

namespace tessaly {

struct Pcm {
  int rate = 0;                       ///< Frames per second.
  int channels = 0;                   ///< 1 or 2.
  std::vector<std::int16_t> samples;  ///< Interleaved.

  std::int64_t Frames() const { return channels == 0 ? 0 : std::ssize(samples) / channels; }
  double Seconds() const { return rate == 0 ? 0 : static_cast<double>(Frames()) / rate; }

  /// One sample in -1..1. A mono sound answers for both channels.
  float At(std::int64_t frame, int channel) const {
    return samples[static_cast<std::size_t>(frame * channels + channel % channels)] / 32768.0f;
  }
};

/// A sample in -1..1 as 16 bits. Lossy codecs overshoot full scale, and a plain conversion would wrap such peaks
/// around; they are clipped instead.
inline std::int16_t Quantise(float sample) {
  const float scaled = sample * 32768;
  return static_cast<std::int16_t>(scaled >= 32767 ? 32767 : scaled > -32768 ? scaled : -32768);
}

/// A sound kept as its file, to be decoded a piece at a time while it plays. `head` holds its first frames decoded, so
/// that a start from the beginning needs no wait.
struct EncodedSound {
  Bytes file;
  int rate = 0;
  int channels = 0;
  std::int64_t frames = 0;  ///< Counted by decoding, so exact.
  Pcm head;
};

/// Reads a file's frames in order, and from any frame on. Any one thread at a time; throws std::runtime_error for bytes
/// that hold no sound. `file` must outlive the decoder.
class PcmDecoder {
 public:
  explicit PcmDecoder(ByteView file);
  ~PcmDecoder();
  PcmDecoder(const PcmDecoder&) = delete;
  PcmDecoder& operator=(const PcmDecoder&) = delete;

  int Rate() const { return rate; }
  int Channels() const { return channels; }
  /// As the file's header tells it; 0 when it does not.
  std::int64_t AnnouncedFrames() const { return announced; }
  std::int64_t Position() const { return position; }

  /// Decodes up to `frames` frames from the position into `out`, interleaved, and returns how many it decoded: fewer
  /// only at the end.
  std::int64_t Read(std::int16_t* out, std::int64_t frames);
  /// The samples from here on are those that decoding from the start would give.
  void Seek(std::int64_t frame);

 private:
  void Open();

  ByteView file;
  std::int64_t offset = 0;  ///< Of the library's reading in `file`.
  std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)> sound;
  int rate = 0;
  int channels = 0;
  std::int64_t announced = 0;
  std::int64_t position = 0;
};

/// Safe on any thread. Throws std::runtime_error for bytes that hold no sound, or more of it than a game has use for.
Pcm DecodePcm(ByteView file);
Pcm DecodePcm(const std::filesystem::path& file);

/// Keeps a long sound as its file, and a short one decoded: `encoded` is set for the one, `whole` for the other. Safe
/// on any thread; throws as DecodePcm.
struct DecodedSound {
  Pcm whole;
  std::shared_ptr<const EncodedSound> encoded;
  /// For long music: a decoder of `encoded` that has been through the whole file, which makes its seeks quick.
  std::unique_ptr<PcmDecoder> seeker;
};
DecodedSound DecodeOrKeep(Bytes file);

}  // namespace tessaly
