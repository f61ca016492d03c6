// A song's changes of tempo: the seconds at which its segments begin, and a speed factor for each.
#pragma once

#include <vector>

namespace tessaly::gameplay {

class SpeedTable {
 public:
  SpeedTable() = default;
  /// A table that cannot be played (no points, too few factors, a factor that is not positive) keeps an even speed: a
  /// factor of 1, and the track's time is the song's.
  SpeedTable(const std::vector<float>& changePoints, const std::vector<float>& factors);

  /// A change point itself still belongs to the segment before it.
  float FactorAt(float seconds) const;
  /// How long the backing track takes to reach a time of the MIDI file.
  float AudioTimeOf(float midiSeconds) const;

 private:
  std::vector<float> speedNoteDuration{0};
  std::vector<float> speedNoteScale{1};
};

}  // namespace tessaly::gameplay
