/*
 * Generates sine tones as samples, clips or WAV bytes, and records the mixer's output to measure
 * it. The recorder subscribes to the mix and splits its interleaved samples into two sides; Listen
 * creates one, runs the host and hands over what came. The measures read only the left side, so
 * the right one is measured by swapping the two.
 */
#include "support/sound.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"

namespace tessaly::test {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

}  // namespace

Sound Sound::Between(float fromSeconds, float toSeconds) const {
  const auto frameAt = [&](float seconds) {
    // Times outside the sound move to its nearest end, so a stretch may come out shorter or empty.
    return std::clamp<long>(std::lround(seconds * kMixRate), 0, std::ssize(left));
  };
  const long from = frameAt(fromSeconds), to = frameAt(toSeconds);
  return {{left.begin() + from, left.begin() + to}, {right.begin() + from, right.begin() + to}};
}

float Sound::Peak() const {
  float peak = 0;
  for (const float sample : left) peak = std::max(peak, std::abs(sample));
  return peak;
}

float Sound::Rms() const {
  double sum = 0;
  for (const float sample : left) sum += sample * sample;
  return left.empty() ? 0 : static_cast<float>(std::sqrt(sum / left.size()));
}

float Sound::Onset() const {
  const auto first = std::ranges::find_if(left, [](float sample) { return std::abs(sample) >= 0.001f; });
  return static_cast<float>(first - left.begin()) / kMixRate;
}

float Sound::Level(float hertz) const {
  std::complex<double> sum;
  for (std::size_t i = 0; i < left.size(); ++i) {
    // The window fades both ends to 0, which keeps other tones from leaking in much. Its mean is
    // 1, so a sine of amplitude 0.25 over 44100 frames sums to about 5512.5, and twice that over
    // the length gives 0.25 back.
    const double window = 1 - std::cos(kTurn * i / left.size());
    sum += window * left[i] * std::polar(1.0, kTurn * hertz * i / kMixRate);
  }
  return left.empty() ? 0 : static_cast<float>(2 * std::abs(sum) / left.size());
}

float Sound::Frequency() const {
  std::vector<double> rises;
  for (std::size_t i = 1; i < left.size(); ++i) {
    // A straight line between the two samples places the crossing: -0.1 at 9 and 0.3 at 10 give 10
    // - 0.3 / 0.4 = 9.25.
    if (left[i - 1] < 0 && left[i] >= 0) rises.push_back(static_cast<double>(i) - left[i] / (left[i] - left[i - 1]));
  }
  return rises.size() < 2 ? 0 : static_cast<float>((rises.size() - 1) * kMixRate / (rises.back() - rises.front()));
}

Recorder::Recorder() {
  Engine::Use<Audio>().Mixed.Add(this, [this](std::span<const float> stereo) {
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
      sound.left.push_back(stereo[i]);
      sound.right.push_back(stereo[i + 1]);
    }
  });
}

Sound Listen(HeadlessHost& host, float seconds) {
  Recorder recorder;
  host.Advance(seconds);
  return std::move(recorder.sound);
}

Pcm Sine(float hertz, float seconds, float amplitude) {
  Pcm pcm{44100, 1, std::vector<std::int16_t>(std::lround(seconds * 44100))};
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
    pcm.samples[i] = static_cast<std::int16_t>(32767 * amplitude * std::sin(kTurn * hertz * i / pcm.rate));
  }
  return pcm;
}

std::shared_ptr<AudioClip> Tone(float hertz, float seconds, float amplitude) {
  return AudioClip::FromSamples(Sine(hertz, seconds, amplitude), "tone");
}

std::string WavFile(const Pcm& pcm) {
  // Writes the lowest byte first: 44100 in four bytes is 44 AC 00 00.
  const auto number = [](std::size_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
    return text;
  };
  const std::string data(reinterpret_cast<const char*>(pcm.samples.data()), pcm.samples.size() * 2);
  // The 36 are the header bytes after the size field: 4 for WAVE, 24 for the format chunk and 8
  // for the head of the data chunk.
  return "RIFF" + number(36 + data.size(), 4) + "WAVEfmt " + number(16, 4) + number(1, 2) + number(pcm.channels, 2) +
         number(pcm.rate, 4) + number(pcm.rate * pcm.channels * 2, 4) + number(pcm.channels * 2, 2) + number(16, 2) +
         "data" + number(data.size(), 4) + data;
}

}  // namespace tessaly::test
