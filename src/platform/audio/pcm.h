// Decoded sound, and the decoder that makes it from OGG, MP3 or WAV bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/base/bytes.h"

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

/// Safe on any thread. Throws std::runtime_error for bytes that hold no sound, or more of it than a game has use for.
Pcm DecodePcm(ByteView file);
Pcm DecodePcm(const std::filesystem::path& file);

}  // namespace tessaly
