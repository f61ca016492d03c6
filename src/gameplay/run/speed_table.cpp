#include "gameplay/run/speed_table.h"

#include <algorithm>

namespace tessaly::gameplay {

SpeedTable::SpeedTable(const std::vector<float>& changePoints, const std::vector<float>& factors) {
  // Kept against a crash: a table without factors, or a point without its factor, is read past the end of them.
  if (factors.empty() || factors.size() < changePoints.size()) return;
  // Kept against a plainly wrong result: no points map every time to 0; a factor of 0 or less gives endless times.
  if (changePoints.empty() || !std::ranges::all_of(factors, [](float factor) { return factor > 0; })) return;
  speedNoteDuration = changePoints;
  speedNoteScale = factors;
}

float SpeedTable::FactorAt(float seconds) const {
  for (size_t i = 0; i + 1 < speedNoteDuration.size(); ++i) {
    if (speedNoteDuration[i + 1] >= seconds) return speedNoteScale[i];
  }
  return speedNoteScale.back();
}

float SpeedTable::AudioTimeOf(float midiSeconds) const {
  float sum = 0;
  size_t i = 0;
  for (; i + 1 < speedNoteDuration.size() && speedNoteDuration[i + 1] < midiSeconds; ++i) {
    sum += (speedNoteDuration[i + 1] - speedNoteDuration[i]) / speedNoteScale[i];
  }
  return sum + (midiSeconds - speedNoteDuration[i]) / speedNoteScale[i];
}

}  // namespace tessaly::gameplay
