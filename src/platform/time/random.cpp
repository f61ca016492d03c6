/*
 * Draws numbers from one shared generator that `Seed` restarts.
 */
#include "platform/time/random.h"

#include <random>

namespace tessaly {
namespace {

std::mt19937_64 generator;

}  // namespace

void Random::Seed(uint64_t seed) { generator.seed(seed); }

int Random::Range(int from, int to) {
  return to > from ? std::uniform_int_distribution(from, to - 1)(generator) : from;
}

float Random::Range(float from, float to) { return from + (to - from) * Fraction(); }

// The top 24 bits fit a float exactly, so the result never rounds up to 1.
float Random::Fraction() { return float(generator() >> 40) / (1 << 24); }

}  // namespace tessaly
