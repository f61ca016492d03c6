// The tallies of the current run. They outlive the game scene, and are cleared when the next run is prepared.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace tessaly::state {

struct Counter {
  static constexpr char KeyHeart[] = "Heart";
  static constexpr char KeyStar[] = "Star";
  static constexpr char KeyCrown[] = "Crown";
  static constexpr char KeyPercenToNextStar[] = "PercenToNextStar";
  /// A run earns three stars and then three crowns.
  static constexpr int MaxSegment = 6;
  static constexpr int kStars = 3;

  /// Gives the new quantity.
  static int AddVal(const std::string& key, int value) { return countData[key] += value; }
  static int GetQuantity(const std::string& key) { return countData.contains(key) ? countData[key] : 0; }
  static void Remove(const std::string& key) { countData.erase(key); }
  static int GetStarQuantity() { return std::min(GetQuantity(KeyStar), kStars); }
  static int GetCrownQuantity() { return std::max(GetQuantity(KeyStar) - kStars, 0); }

  static void AddNote(const std::string& keyId, int points) {
    note[keyId] = points;
    ++bad;
  }

  static int sagaCurrentPoint() { return getSagaPointFunc ? getSagaPointFunc() : 0; }

  static void Clear() {
    countData.clear();
    note.clear();
    bad = good = perfect = totalPerfect = star = score = tileBonus = 0;
  }

  static inline int score = 0;
  /// Taps rated Normal, Great and Perfect.
  static inline int bad = 0, good = 0, totalPerfect = 0;
  static inline int perfect = 0;  ///< The current streak.
  static inline int star = 0;     ///< Stars and crowns, as far as the progress bar has shown them.
  static inline int tileBonus = 0;
  /// Scores by tile index.
  static inline std::map<std::string, int> note;
  static inline std::map<std::string, int> countData;
  static inline std::function<int()> getSagaPointFunc;
};

}  // namespace tessaly::state
