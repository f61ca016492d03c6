/*
 * Converts numbers to integers, eases a value towards a target, and does the arithmetic of
 * rectangles, insets, colours and affine transforms. Results depend on the arguments alone;
 * SmoothDamp keeps its state in the caller's `velocity`. Unreadable text makes Insets throw, while
 * Color returns an empty optional.
 */
#include "platform/base/math.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tessaly {

int TruncateToInt(double value) {
  // Casting NaN or an out-of-range double to int is undefined, so NaN becomes 0 and the rest is
  // clamped first.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }
int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

float Length(Vec2 vector) { return std::sqrt(vector.x * vector.x + vector.y * vector.y); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float delta) {
  // Solves a critically damped spring exactly over `delta`. From 10 to 0 at rest, with smoothTime
  // 1 and delta 0.5, stiffness is 2, drift 10 and the result 20 / e, about 7.36.
  const float stiffness = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-stiffness * delta);
  const float offset = current - target;
  const float drift = (velocity + stiffness * offset) * delta;
  const float remaining = (offset + drift) * decay;
  // A change of sign means the step passed the target: stop there instead of swinging back.
  if (remaining * offset < 0) {
    velocity = 0;
    return target;
  }
  velocity = (velocity - stiffness * drift) * decay;
  return target + remaining;
}

Rect Rect::Between(Vec2 a, Vec2 b) {
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Rect Rect::Intersection(const Rect& other) const {
  const Vec2 low{std::max(min.x, other.min.x), std::max(min.y, other.min.y)};
  // Keeps max from falling below min, so rectangles that don't meet give an empty one: 0 to 2
  // against 5 to 8 becomes 5 to 5.
  return {low, {std::max(low.x, std::min(max.x, other.max.x)), std::max(low.y, std::min(max.y, other.max.y))}};
}

Insets Insets::FromText(std::string_view text) {
  const std::vector<float> n = ParseNumbers(text);
  if (n.size() == 1) return {n[0], n[0], n[0], n[0]};
  if (n.size() == 2) return {n[0], n[1], n[0], n[1]};
  if (n.size() == 4) return {n[0], n[1], n[2], n[3]};
  throw Error("\"{}\" is not 1, 2 or 4 numbers", text);
}

std::optional<Color> Color::Parse(std::string_view text) {
  static constexpr std::pair<std::string_view, Color> kNames[] = {
      {"white", White()},       {"black", Black()},        {"clear", Clear()},         {"red", Rgb(0xFF0000)},
      {"green", Rgb(0x008000)}, {"lime", Rgb(0x00FF00)},   {"blue", Rgb(0x0000FF)},    {"yellow", Rgb(0xFFFF00)},
      {"cyan", Rgb(0x00FFFF)},  {"orange", Rgb(0xFFA500)}, {"magenta", Rgb(0xFF00FF)}, {"grey", Rgb(0x808080)},
  };
  for (const auto& [name, color] : kNames) {
    if (name == text) return color;
  }
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  unsigned bits = 0;
  const char* end = text.data() + text.size();
  // Parsing stops at the first character that is no hex digit, so anything short of the end is
  // refused.
  if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
  // With nine characters the last two digits are alpha: #FF000080 is red at 128 / 255.
  return text.size() == 7 ? Rgb(bits) : Rgb(bits >> 8, float(bits & 0xFF) / 255);
}

std::string Color::ToText() const {
  const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
  const float sine = std::sin(Radians(degrees));
  const float cosine = std::cos(Radians(degrees));
  return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 size = rect.Size();
  // Absolute values add up the reach of both axes: a square of side 2 turned by 45 degrees needs
  // about 2.83 each way.
  return Rect::Around(Point(rect.Center()), {std::abs(x.x * size.x) + std::abs(y.x * size.y),
                                             std::abs(x.y * size.x) + std::abs(y.y * size.y)});
}

Affine Affine::Inverse() const {
  const float determinant = x.x * y.y - y.x * x.y;
  // A flattened transform has no inverse; the zero result sends every point to the origin.
  if (determinant == 0) return {{0, 0}, {0, 0}, {0, 0}};
  Affine inverse{Vec2{y.y, -x.y} / determinant, Vec2{-y.x, x.x} / determinant, {0, 0}};
  // Needs the inverted axes already in place, since Direction applies them to the old origin.
  inverse.origin = -inverse.Direction(origin);
  return inverse;
}

}  // namespace tessaly
