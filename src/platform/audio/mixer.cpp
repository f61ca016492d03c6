#include "platform/audio/mixer.h"

#include "platform/audio/pcm.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace tessaly {
namespace {

/// Left alone, the library would probe every sound server of the desktop although we open none of its devices.
/// Set before main, while the environment has no other reader.
[[maybe_unused]] const int kNoDrivers = setenv("ALSOFT_DRIVERS", "null", 1);

/// Enough for the notes that overlap while a fast passage is played, each with its fading predecessor.
constexpr std::size_t kSpareChannels = 16;
/// Chunks that a channel can hold before its list grows: a few seconds of sound in the chunks that voices queue.
constexpr std::size_t kChunksReserved = 32;

/// The default, linear interpolation, audibly dulls 44.1 kHz samples.
ALint BestResampler() {
  for (ALint i = 0; i < alGetInteger(AL_NUM_RESAMPLERS_SOFT); ++i) {
    if (std::string_view(alGetStringiSOFT(AL_RESAMPLER_NAME_SOFT, i)).starts_with("Cubic")) return i;
  }
  return alGetInteger(AL_DEFAULT_RESAMPLER_SOFT);
}

}  // namespace

MixerChannel::MixerChannel() {
  timedAtFrame = Mixer::Get().Frames();
  chunks.reserve(kChunksReserved);
  alGenSources(1, &source);
  if (source == 0) return;
  alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, BestResampler());
}

MixerChannel::~MixerChannel() {
  if (source != 0) alDeleteSources(1, &source);
  for (const Chunk& chunk : chunks) alDeleteBuffers(1, &chunk.buffer);
}

void MixerChannel::SetGain(float gain) { alSourcef(source, AL_GAIN, gain); }

void MixerChannel::SetPitch(float value) {
  pitch = value;
  KeepTime();
}

void MixerChannel::Queue(std::span<const float> stereo, int soundRate) {
  rate = soundRate;
  Chunk chunk{0, std::ssize(stereo) / 2};
  if (source != 0) {
    if (State() == AL_STOPPED) {
      // A stopped source counts whatever it is given as played, so it goes back to its initial state.
      FreeChunks(static_cast<int>(chunks.size()));
      alSourceRewind(source);
    }
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    FreeChunks(processed);

    // Kept as 16 bits, as the clips are: half the memory of floats, and the same samples at full gain.
    static std::vector<std::int16_t> quantised;
    quantised.resize(stereo.size());
    std::ranges::transform(stereo, quantised.begin(), Quantise);
    alGenBuffers(1, &chunk.buffer);
    alBufferData(chunk.buffer, AL_FORMAT_STEREO16, quantised.data(),
                 static_cast<ALsizei>(quantised.size() * sizeof(std::int16_t)), rate);
    alSourceQueueBuffers(source, 1, &chunk.buffer);
    chunks.push_back(chunk);
  }
  queued += chunk.frames;
}

void MixerChannel::Run() {
  KeepTime();
  if (State() == AL_INITIAL && !chunks.empty()) alSourcePlay(source);
}

/// OpenAL Soft steps through a sound in 4096ths of a frame, which plays 44.1 kHz music 3 ms a minute too slowly. So the
/// pitch goes back and forth between the two nearest steps, which are less than a cent apart.
void MixerChannel::KeepTime() {
  constexpr double kGrain = 1.0 / 4096, kAgainstRounding = kGrain / 100;
  const double exact = double(pitch) * rate / kMixRate;
  const std::uint64_t now = Mixer::Get().Frames();
  const double mixed = double(now - std::exchange(timedAtFrame, now));
  // After a change of pitch the old step says nothing about the new pace.
  if (std::abs(exact - step) <= kGrain) behind += (exact - step) * mixed;
  step = kGrain * (behind > 1 ? std::ceil(exact / kGrain) : std::floor(exact / kGrain));
  alSourcef(source, AL_PITCH, float((step + kAgainstRounding) * kMixRate / rate));
}

std::int64_t MixerChannel::Played() const {
  ALint offset = 0;
  alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  // The state is read second: a source that ends between the two reads reports offset 0.
  return State() == AL_STOPPED ? queued : freed + offset;
}

int MixerChannel::State() const {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

void MixerChannel::FreeChunks(int count) {
  for (Chunk& chunk : std::span(chunks).first(count)) {
    alSourceUnqueueBuffers(source, 1, &chunk.buffer);
    alDeleteBuffers(1, &chunk.buffer);
    freed += chunk.frames;
  }
  chunks.erase(chunks.begin(), chunks.begin() + count);
}

void MixerChannel::Reset() {
  alSourceRewind(source);
  alSourcei(source, AL_BUFFER, 0);
  for (const Chunk& chunk : chunks) alDeleteBuffers(1, &chunk.buffer);
  chunks.clear();
  queued = freed = 0;
  rate = kMixRate;
  pitch = 1;
  step = behind = 0;
  timedAtFrame = Mixer::Get().Frames();
}

struct Mixer::Device {
  std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> loopback{alcLoopbackOpenDeviceSOFT(nullptr), alcCloseDevice};
  std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)> context{nullptr, alcDestroyContext};
};

Mixer& Mixer::Get() {
  static Mixer mixer;
  return mixer;
}

Mixer::Mixer() : device(std::make_unique<Device>()) {
  const ALCint attributes[][2] = {{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT},
                                  {ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT},
                                  {ALC_FREQUENCY, kMixRate},
                                  {ALC_HRTF_SOFT, ALC_FALSE},
                                  {ALC_MAX_AUXILIARY_SENDS, 0},
                                  {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE},
                                  {0, 0}};
  if (device->loopback) device->context.reset(alcCreateContext(device->loopback.get(), attributes[0]));
  if (!device->context) throw std::runtime_error("Cannot start the sound mixer (OpenAL Soft)");
  alcMakeContextCurrent(device->context.get());
  fading.reserve(64);
  spare.reserve(kSpareChannels);
}

Mixer::~Mixer() {
  fading.clear();
  spare.clear();
  alcMakeContextCurrent(nullptr);
}

void Mixer::Render(std::span<float> stereo) {
  while (!stereo.empty()) {
    const std::size_t count = std::min<std::size_t>(stereo.size(), kMixBlockFrames * 2);
    alcRenderSamplesSOFT(device->loopback.get(), stereo.data(), static_cast<ALCsizei>(count / 2));
    stereo = stereo.subspan(count);
    ++blocks;
    frames += count / 2;
  }
}

void Mixer::SetGain(float gain) { alListenerf(AL_GAIN, gain); }

void Mixer::FadeOut(std::unique_ptr<MixerChannel> channel) {
  channel->SetGain(0);
  // The block being mixed right now may not have seen the new gain; the one after it has.
  fading.push_back({std::move(channel), blocks + 2});
}

std::unique_ptr<MixerChannel> Mixer::NewChannel() {
  if (spare.empty()) return std::make_unique<MixerChannel>();
  std::unique_ptr<MixerChannel> channel = std::move(spare.back());
  spare.pop_back();
  return channel;
}

void Mixer::Sweep() {
  const std::uint64_t now = blocks;
  std::erase_if(fading, [this, now](Fading& entry) {
    if (entry.silentAfterBlock > now) return false;
    // A channel that got no input of the mixer cannot sound again.
    if (entry.channel->source != 0 && spare.size() < kSpareChannels) {
      entry.channel->Reset();
      spare.push_back(std::move(entry.channel));
    }
    return true;
  });
}

void Mixer::PlayOutFades() {
  std::array<float, kMixBlockFrames * 2> nowhere;
  while (!fading.empty()) {
    Render(nowhere);
    Sweep();
  }
}

}  // namespace tessaly
