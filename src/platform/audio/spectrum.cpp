/*
 * Samples one channel at even steps, runs a real Fourier transform over the samples and writes
 * magnitudes into the caller's bins. The plan and its buffers sit in one static Transform, rebuilt
 * when the bin count changes.
 */
#include "platform/audio/spectrum.h"

#include <kiss_fftr.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {
namespace {

struct Transform {
  explicit Transform(std::size_t bins)
      : plan(kiss_fftr_alloc(static_cast<int>(bins * 2), 0, nullptr, nullptr), std::free),
        input(bins * 2),
        output(bins + 1) {}

  std::unique_ptr<kiss_fftr_state, void (*)(void*)> plan;
  std::vector<float> input;
  std::vector<kiss_fft_cpx> output;
};

float Interpolate(const PcmReader& sound, int channel, double frame) {
  // Positions with no following frame to blend with count as silence, which pads a window that
  // begins before the sound.
  if (frame < 0 || frame >= static_cast<double>(sound.Frames() - 1)) return 0;
  const auto whole = static_cast<std::int64_t>(frame);
  return std::lerp(sound.At(whole, channel), sound.At(whole + 1, channel),
                   static_cast<float>(frame - std::floor(frame)));
}

}  // namespace

void MeasureSpectrum(const PcmReader& sound, int channel, double lastFrame, double step, std::span<float> bins) {
  if (bins.empty()) return;
  static std::optional<Transform> transform;
  if (!transform || transform->input.size() != bins.size() * 2) transform.emplace(bins.size());

  // Starts one step early because the loop advances before it reads, so the last sample lands on
  // `lastFrame`.
  double frame = lastFrame - step * static_cast<double>(transform->input.size());
  for (float& sample : transform->input) sample = Interpolate(sound, channel, frame += step);
  kiss_fftr(transform->plan.get(), transform->input.data(), transform->output.data());
  // The transform yields one value more than there are bins; the highest frequency is left out.
  for (std::size_t i = 0; i < bins.size(); ++i) {
    bins[i] = std::hypot(transform->output[i].r, transform->output[i].i) / static_cast<float>(bins.size());
  }
}

}  // namespace tessaly
