// The game's random numbers, seeded by the host. Main thread only, and not for secrets.
#pragma once

#include <cstdint>
#include <utility>

namespace tessaly {

class Random {
 public:
  static void Seed(uint64_t seed);

  /// From `from` up to but not including `to`; `from` when the range is empty.
  static int Range(int from, int to);
  static float Range(float from, float to);
  /// From 0 up to but not including 1.
  static float Fraction();

  static void Shuffle(auto& items) {
    for (int left = int(items.size()); left > 1; --left) std::swap(items[left - 1], items[Range(0, left)]);
  }
};

}  // namespace tessaly
