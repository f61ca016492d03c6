/*
 * Turns the tiles of one pass into the thresholds for a run's awards, then answers questions about
 * them. The number of awards already held is the index of the next threshold.
 */
#include "gameplay/run/star_records.h"

#include "platform/base/math.h"

namespace tessaly::gameplay {

StarRecords::StarRecords(int tilesPerPass, bool onePerPass) : thresholds() {
  const float n = float(tilesPerPass), third = n / 3, never = 100000 * n;
  // With 100 tiles a pass, rounding up gives 34, 67, 100, 134, 200 and 300.
  const auto marks = onePerPass ? std::vector{n, 2 * n, 3 * n, never}
                                : std::vector{third, third * 2, n, third * 4, 2 * n, 3 * n, never};
  for (const float mark : marks) thresholds.push_back(CeilToInt(mark));
}

bool StarRecords::IsDue(int stars, int tiles) const {
  return stars + 1 < Count() && thresholds[stars] <= tiles && tiles < thresholds[stars + 1];
}

// With those thresholds, 1 star and 50 tiles make 16 of 33, so 48.
int StarRecords::PercentToNext(int stars, int tiles) const {
  if (stars < 0 || stars + 1 >= Count()) return 0;
  const int span = thresholds[stars] - Before(stars);
  return span < 1 ? 0 : TruncateToInt(float(tiles - Before(stars)) / float(span) * 100);
}

int StarRecords::GetNumTilesForNextPoint(int stars) const {
  return stars >= 0 && stars + 1 < Count() ? thresholds[stars + 1] - thresholds[stars] : -1;
}

int StarRecords::GetNumTileTillNextStar(int stars, int tiles) const {
  return stars >= 0 && stars < Count() ? thresholds[stars] - tiles : -1;
}

}  // namespace tessaly::gameplay
