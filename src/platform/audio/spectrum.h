// The frequency analysis behind the spectrum of an audio source.
#pragma once

#include <span>

#include "platform/audio/pcm_reader.h"

namespace tessaly {

/// Analyses twice as many samples as there are bins, `step` frames apart and ending at `lastFrame`, with a rectangular
/// window. A full-scale sine in the middle of a bin measures 1. Main thread only; allocates only when the size changes.
void MeasureSpectrum(const PcmReader& sound, int channel, double lastFrame, double step, std::span<float> bins);

}  // namespace tessaly
