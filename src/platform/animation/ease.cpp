#include "platform/animation/ease.h"

#include <cmath>
#include <iterator>

#include "platform/base/math.h"

namespace tessaly {
namespace {

/// A ball dropped from 1 that keeps a quarter of its height at each bounce, run backwards.
float Bounce(float t) {
  const float time = (1 - t) * 2.75f;
  const auto arc = [time](float middle, float height) { return height - (time - middle) * (time - middle); };
  return time < 1      ? arc(0, 1)
         : time < 2    ? arc(1.5f, 1.f / 4)
         : time < 2.5f ? arc(2.25f, 1.f / 16)
                       : arc(2.625f, 1.f / 64);
}

/// The "in" form of each family; the other two are mirrored from it.
constexpr float (*kFamilies[])(float) = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f); },
    Bounce,
};

}  // namespace

float Eased(Ease ease, float t) {
  const size_t index = size_t(ease) - 1;
  if (!(t > 0 && t < 1) || index / 3 >= std::size(kFamilies)) return Clamp01(t);
  const auto in = kFamilies[index / 3];
  if (index % 3 == 0) return in(t);
  if (index % 3 == 1) return 1 - in(1 - t);
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace tessaly
