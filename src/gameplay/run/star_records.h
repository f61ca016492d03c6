// The numbers of finished tiles at which a run earns its stars and crowns.
#pragma once

#include <vector>

namespace tessaly::gameplay {

class StarRecords {
 public:
  StarRecords() = default;
  /// Three stars within the first pass and three crowns after it, or with `onePerPass` one award for each of three
  /// passes. A last threshold that no run reaches closes the list.
  StarRecords(int tilesPerPass, bool onePerPass);

  int Count() const { return int(thresholds.size()); }
  int operator[](int index) const { return thresholds.at(index); }
  /// The threshold before the one at `index`; 0 before the first.
  int Before(int index) const { return index > 0 ? thresholds.at(index - 1) : 0; }

  /// Whether a run that has `stars` earns another with that many tiles. It must be seen before the next threshold.
  bool IsDue(int stars, int tiles) const;
  /// How far such a run has come on its way from the last award to the next.
  int PercentToNext(int stars, int tiles) const;

  /// Both give -1 beyond the list.
  int GetNumTilesForNextPoint(int stars) const;
  int GetNumTileTillNextStar(int stars, int tiles) const;

 private:
  std::vector<int> thresholds = std::vector<int>(7);
};

}  // namespace tessaly::gameplay
