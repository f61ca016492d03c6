/*
 * Yields a sound, decoded or kept as its file, as stereo floats. Copy walks the source from
 * nextFrame, going round while repeats are left, and takes its frames through FramesFrom, which
 * hides where they come from. At tempo 1 a read is one such copy; otherwise Read feeds copies to
 * SoundTouch until it can give enough. Positions count frames of the sound, not of the output.
 */
#include "platform/audio/pcm_reader.h"

#include <soundtouch/BPMDetect.h>
#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <array>

namespace tessaly {

PcmReader::PcmReader(const Pcm& pcm, std::int64_t firstFrame, Playback playback)
    : pcm(&pcm),
      rate(pcm.rate),
      channels(pcm.channels),
      length(pcm.Frames()),
      firstFrame(firstFrame),
      nextFrame(firstFrame),
      playback(playback),
      repeatsLeft(playback.repeats) {
  Stretch();
}

PcmReader::PcmReader(std::shared_ptr<const EncodedSound> sound, PcmDecoder* seeker, std::int64_t firstFrame,
                     Playback playback)
    : rate(sound->rate),
      channels(sound->channels),
      length(sound->frames),
      firstFrame(firstFrame),
      nextFrame(firstFrame),
      playback(playback),
      repeatsLeft(playback.repeats) {
  // The stream plans its decoding by its own count of passes, so it must get the same start and
  // repeats as this reader.
  stream = std::make_unique<PcmStream>(std::move(sound), seeker, firstFrame, playback.repeats);
  Stretch();
}

PcmReader::~PcmReader() = default;

void PcmReader::Stretch() {
  if (playback.tempo == 1) return;
  stretcher = std::make_unique<soundtouch::SoundTouch>();
  stretcher->setChannels(2);
  stretcher->setSampleRate(rate);
  stretcher->setTempo(playback.tempo);
}

std::span<float> PcmReader::Read(std::span<float> stereo) {
  if (!stretcher) return Copy(stereo);
  const auto wanted = static_cast<unsigned>(stereo.size() / 2);
  while (stretcher->numSamples() < wanted && !flushed) {
    // The output buffer doubles as scratch space here: putSamples copies the input out before
    // receiveSamples overwrites it.
    const std::span<float> input = Copy(stereo);
    // Only the real end may flush, since that pushes out the stretcher's remainder. A wait leaves
    // it ready for more input.
    if (input.empty() && IsWaiting()) break;
    flushed = input.empty();
    if (flushed) {
      stretcher->flush();
    } else {
      stretcher->putSamples(input.data(), static_cast<unsigned>(input.size() / 2));
    }
  }
  return stereo.first(stretcher->receiveSamples(stereo.data(), wanted) * 2);
}

std::int64_t PcmReader::FrameAfter(std::int64_t frames) const {
  // With firstFrame 1000 and tempo 1.5, 48000 frames of output reach frame 73000; a looped sound
  // of 50000 frames is then at 23000.
  const std::int64_t frame = firstFrame + static_cast<std::int64_t>(static_cast<double>(frames) * playback.tempo);
  return playback.repeats != 0 ? frame % length : std::min(frame, length);
}

float PcmReader::At(std::int64_t frame, int channel) const {
  if (stream) return stream->At(frame, channel);
  return frame >= 0 && frame < length ? pcm->At(frame, channel) : 0;
}

std::span<const std::int16_t> PcmReader::FramesFrom(std::int64_t frame, std::int64_t most) {
  if (stream) return stream->Frames(frame, most);
  const std::int64_t count = std::min(most, length - frame);
  return count > 0 ? std::span(pcm->samples).subspan(frame * channels, count * channels)
                   : std::span<const std::int16_t>();
}

std::span<float> PcmReader::Copy(std::span<float> stereo) {
  float* out = stereo.data();
  for (std::int64_t room = std::ssize(stereo) / 2; room > 0;) {
    if (nextFrame >= length && repeatsLeft != 0) {
      nextFrame = 0;
      // A negative count, as kForever, is never used up.
      if (repeatsLeft > 0) --repeatsLeft;
    }
    if (nextFrame >= length) break;
    const std::span<const std::int16_t> frames = FramesFrom(nextFrame, room);
    // The frames are still being decoded; nextFrame stays put, so the next read takes up here.
    if (frames.empty()) break;
    // For mono, in[stride - 1] is in[0] again, which feeds both sides.
    const int stride = channels;
    const std::int64_t count = std::ssize(frames) / stride;
    const std::int16_t* in = frames.data();
    for (std::int64_t i = 0; i < count; ++i, in += stride) {
      *out++ = in[0] / 32768.0f * playback.left;
      *out++ = in[stride - 1] / 32768.0f * playback.right;
    }
    nextFrame += count;
    room -= count;
  }
  return {stereo.data(), out};
}

float DetectTempo(const Pcm& pcm) {
  soundtouch::BPMDetect detector(2, pcm.rate);
  PcmReader reader(pcm, 0);
  std::array<float, 4096> block;
  // Decoded samples never wait and nothing repeats here, so an empty read means the end.
  for (auto read = reader.Read(block); !read.empty(); read = reader.Read(block)) {
    detector.inputSamples(read.data(), static_cast<int>(read.size() / 2));
  }
  return detector.getBpm();
}

}  // namespace tessaly
