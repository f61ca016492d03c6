#include "platform/audio/pcm.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/storage/files.h"

namespace tessaly {
namespace {

/// About 23 minutes of stereo at 48 kHz. A few kilobytes of compressed silence could otherwise fill the memory.
constexpr sf_count_t kMaxSamples = 128 << 20;

struct MemoryFile {
  ByteView bytes;
  sf_count_t position = 0;

  static MemoryFile& From(void* self) { return *static_cast<MemoryFile*>(self); }
  static sf_count_t Length(void* self) { return std::ssize(From(self).bytes); }
  static sf_count_t Tell(void* self) { return From(self).position; }

  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
    return From(self).position = origin + std::clamp(offset, -origin, Length(self) - origin);
  }

  static sf_count_t Read(void* target, sf_count_t count, void* self) {
    MemoryFile& file = From(self);
    count = std::clamp<sf_count_t>(count, 0, Length(self) - file.position);
    std::copy_n(file.bytes.begin() + file.position, count, static_cast<std::uint8_t*>(target));
    file.position += count;
    return count;
  }
};

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

SoundFile Open(MemoryFile& memory, SF_INFO& info) {
  // Opening reports its errors through globals of the library.
  static std::mutex mutex;
  const std::scoped_lock lock(mutex);
  SF_VIRTUAL_IO io{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
  SoundFile file(sf_open_virtual(&io, SFM_READ, &info, &memory), sf_close);
  if (!file) throw std::runtime_error("not a sound file");
  return file;
}

/// Lossy codecs overshoot full scale, and the library's own conversion would wrap such peaks around.
std::int16_t Quantise(float sample) {
  const float scaled = sample * 32768;
  return static_cast<std::int16_t>(scaled >= 32767 ? 32767 : scaled > -32768 ? scaled : -32768);
}

}  // namespace

Pcm DecodePcm(ByteView file) {
  MemoryFile memory{file};
  SF_INFO info{};
  const SoundFile sound = Open(memory, info);
  if (info.channels < 1 || info.channels > 2) throw std::runtime_error("only mono and stereo sound is supported");
  if (info.samplerate < 1000 || info.samplerate > 192000) throw std::runtime_error("unsupported sample rate");

  Pcm pcm{info.samplerate, info.channels, {}};
  if (info.frames > 0 && info.frames <= kMaxSamples / info.channels) pcm.samples.reserve(info.frames * info.channels);
  std::array<float, 8192> block;
  while (const sf_count_t count = sf_read_float(sound.get(), block.data(), block.size())) {
    const sf_count_t before = std::ssize(pcm.samples);
    if (before + count > kMaxSamples) throw std::runtime_error("the sound is too long");
    pcm.samples.resize(before + count);
    std::transform(block.data(), block.data() + count, pcm.samples.data() + before, Quantise);
  }
  if (pcm.samples.empty()) throw std::runtime_error("the file holds no sound");
  return pcm;
}

Pcm DecodePcm(const std::filesystem::path& file) {
  const std::optional<Bytes> bytes = ReadFile(file);
  if (!bytes) throw std::runtime_error("no such file");
  return DecodePcm(*bytes);
}

}  // namespace tessaly
