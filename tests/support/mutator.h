// Seeded chance for the tests that try things at random, and the damage that they do to outside data.
// docs/robustness.md says how to make their runs longer and how to repeat one.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include "platform/base/object.h"

namespace tessaly::test {

/// A whole number from the environment.
int FromEnvironment(const char* name, int fallback);
/// TESSALY_SEED, or 1.
uint64_t RunSeed();
/// The rounds of a short run, times TESSALY_ROUNDS.
int Rounds(int shortRun);

/// Fails the test when an exception is logged. For runs in which plain error lines are the right answer.
class ExceptionWatch : public Object {
 public:
  ExceptionWatch();
};

/// Gives the same throws on every machine, and leaves the game's own random numbers alone.
class Dice {
 public:
  explicit Dice(uint64_t seed) : engine(seed) {}

  uint64_t Next() { return engine(); }
  /// 0 when `limit` is.
  size_t Below(size_t limit) { return limit ? Next() % limit : 0; }
  int Between(int from, int to) { return from + int(Below(to - from + 1)); }
  float Fraction() { return float(Below(1 << 20)) / (1 << 20); }
  bool OneIn(size_t chances) { return Below(chances) == 0; }
  const auto& Pick(const auto& items) { return items[Below(std::size(items))]; }

 private:
  std::mt19937_64 engine;
};

class Mutator : public Dice {
 public:
  explicit Mutator(uint64_t seed = RunSeed()) : Dice(seed) {}

  /// A few changes that suit the data. JSON mostly stays JSON and text mostly stays text, so that the damage gets past
  /// the parser to the code that trusts it.
  std::string Mutate(std::string data);
  /// Changes that know nothing of the format.
  std::string MutateBytes(std::string data);

 private:
  void ChangeBytes(std::string& data);
  void ChangeText(std::string& text);
  /// False when the text is no JSON object or array.
  bool ChangeJson(std::string& text);
};

}  // namespace tessaly::test
