#include "platform/audio/pcm.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "platform/storage/files.h"

namespace tessaly {
namespace {

/// About 23 minutes of stereo at 48 kHz. A few kilobytes of compressed silence could otherwise fill the memory.
constexpr sf_count_t kMaxSamples = 128 << 20;
/// Bytes decoded. Sounds longer than about a second of stereo are kept as their files; a piano sample is not.
constexpr sf_count_t kLongestWhole = 160 << 10;
/// Bytes decoded. Sounds longer than about six seconds of stereo, which is music, keep a decoder at hand for quick
/// seeks; the interface's sounds start from the beginning, which the head holds, and a decoder takes 200 kB.
constexpr sf_count_t kShortestSought = 1 << 20;
/// Frames of a kept sound that are decoded up front: a start from the beginning plays on them at once.
constexpr sf_count_t kHeadFrames = 16384;
/// Frames decoded and thrown away ahead of a seek's target. The Vorbis decoder gives other samples when it is sent
/// straight to a frame of a stream's last page; arriving from earlier, it gives the right ones.
constexpr sf_count_t kSeekRunUp = 8192;
/// Bytes of the file at its end over which a seek runs up from before them: some four pages.
constexpr sf_count_t kLastPagesBytes = 16 << 10;

}  // namespace

PcmDecoder::PcmDecoder(ByteView file) : file(file), sound(nullptr, sf_close) { Open(); }

PcmDecoder::~PcmDecoder() = default;

void PcmDecoder::Open() {
  struct Io {
    static PcmDecoder& Self(void* self) { return *static_cast<PcmDecoder*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Self(self).file); }
    static sf_count_t Tell(void* self) { return Self(self).offset; }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
      const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
      return Self(self).offset = origin + std::clamp(offset, -origin, Length(self) - origin);
    }
    static sf_count_t Read(void* target, sf_count_t count, void* self) {
      PcmDecoder& decoder = Self(self);
      count = std::clamp<sf_count_t>(count, 0, Length(self) - decoder.offset);
      std::copy_n(decoder.file.begin() + decoder.offset, count, static_cast<std::uint8_t*>(target));
      decoder.offset += count;
      return count;
    }
  };
  // Opening reports its errors through globals of the library.
  static std::mutex mutex;
  const std::scoped_lock lock(mutex);
  offset = position = 0;
  SF_VIRTUAL_IO io{Io::Length, Io::Seek, Io::Read, nullptr, Io::Tell};
  SF_INFO info{};
  sound.reset(sf_open_virtual(&io, SFM_READ, &info, this));
  if (!sound) throw std::runtime_error("not a sound file");
  if (info.channels < 1 || info.channels > 2) throw std::runtime_error("only mono and stereo sound is supported");
  if (info.samplerate < 1000 || info.samplerate > 192000) throw std::runtime_error("unsupported sample rate");
  rate = info.samplerate;
  channels = info.channels;
  announced = info.frames > 0 && info.frames < SF_COUNT_MAX ? info.frames : 0;
}

std::int64_t PcmDecoder::Read(std::int16_t* out, std::int64_t frames) {
  std::array<float, 8192> block;
  std::int64_t done = 0;
  while (done < frames) {
    const sf_count_t wanted = std::min<sf_count_t>(frames - done, std::ssize(block) / channels);
    const sf_count_t count = sf_readf_float(sound.get(), block.data(), wanted);
    if (count <= 0) break;
    std::transform(block.data(), block.data() + count * channels, out + done * channels, Quantise);
    done += count;
  }
  position += done;
  return done;
}

void PcmDecoder::Seek(std::int64_t frame) {
  if (frame == position) return;
  sf_count_t before = kSeekRunUp;
  if (announced > 0) {
    const sf_count_t lastPages = announced * kLastPagesBytes / std::max<sf_count_t>(std::ssize(file), 1);
    if (frame >= announced - lastPages) before = std::max(before, frame - (announced - lastPages) + kSeekRunUp);
  }
  const sf_count_t runUp = std::max<sf_count_t>(frame - before, 0);
  if (frame < position || runUp > position) {
    if (sf_seek(sound.get(), runUp, SEEK_SET) == runUp) {
      position = runUp;
    } else {
      Open();
    }
  }
  std::array<std::int16_t, 4096> waste;
  while (position < frame) {
    if (Read(waste.data(), std::min<std::int64_t>(frame - position, std::ssize(waste) / channels)) == 0) break;
  }
}

Pcm DecodePcm(ByteView file) {
  PcmDecoder decoder(file);
  Pcm pcm{decoder.Rate(), decoder.Channels(), {}};
  const std::int64_t announced = decoder.AnnouncedFrames();
  if (announced > 0 && announced <= kMaxSamples / pcm.channels) pcm.samples.reserve(announced * pcm.channels);
  std::array<std::int16_t, 8192> block;
  while (const std::int64_t count = decoder.Read(block.data(), std::ssize(block) / pcm.channels) * pcm.channels) {
    if (std::ssize(pcm.samples) + count > kMaxSamples) throw std::runtime_error("the sound is too long");
    pcm.samples.insert(pcm.samples.end(), block.data(), block.data() + count);
  }
  if (pcm.samples.empty()) throw std::runtime_error("the file holds no sound");
  return pcm;
}

Pcm DecodePcm(const std::filesystem::path& file) {
  const std::optional<Bytes> bytes = ReadFile(file);
  if (!bytes) throw std::runtime_error("no such file");
  return DecodePcm(*bytes);
}

DecodedSound DecodeOrKeep(Bytes file) {
  {
    const PcmDecoder decoder(file);
    if (decoder.AnnouncedFrames() * decoder.Channels() <= kLongestWhole / 2) return {DecodePcm(file), nullptr, nullptr};
  }
  auto kept = std::make_shared<EncodedSound>();
  kept->file = std::move(file);
  auto decoder = std::make_unique<PcmDecoder>(kept->file);
  kept->rate = decoder->Rate();
  kept->channels = decoder->Channels();
  kept->head = {kept->rate, kept->channels, std::vector<std::int16_t>(kHeadFrames * kept->channels)};
  kept->head.samples.resize(decoder->Read(kept->head.samples.data(), kHeadFrames) * kept->channels);
  // The length is counted rather than taken from the header, which a damaged file may get wrong.
  std::array<std::int16_t, 8192> waste;
  while (decoder->Read(waste.data(), std::ssize(waste) / kept->channels) > 0) {
    if (decoder->Position() * kept->channels > kMaxSamples) throw std::runtime_error("the sound is too long");
  }
  if (decoder->Position() == 0) throw std::runtime_error("the file holds no sound");
  kept->frames = decoder->Position();
  if (kept->frames * kept->channels <= kShortestSought / 2) decoder.reset();
  return {{}, std::move(kept), std::move(decoder)};
}

}  // namespace tessaly
