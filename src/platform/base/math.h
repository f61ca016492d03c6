// The small value types of a 2D game. Y points up everywhere: in the world, on the canvas and on the screen.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

using Vec2 = glm::vec2;

constexpr float kPi = 3.14159265358979f;

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Clamp01(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

/// Not clamped, so that eases may overshoot.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

/// Where `value` lies between the two ends, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// The remainder that is never negative: Wrap(-1, 4) is 3.
constexpr int Wrap(int value, int count) { return (value % count + count) % count; }

/// These four saturate at the limits of int and turn NaN into 0. Halves round to the even neighbour.
int TruncateToInt(double value);
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

float Length(Vec2 vector);

/// Moves `current` towards `target` like a critically damped spring that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float delta);

/// An axis-aligned rectangle. As text: "x y width height".
struct Rect {
  Vec2 min{};
  Vec2 max{};

  static Rect FromSize(Vec2 corner, Vec2 size) { return {corner, corner + size}; }
  static Rect Around(Vec2 center, Vec2 size) { return FromSize(center - size * 0.5f, size); }
  /// From two opposite corners in any order.
  static Rect Between(Vec2 a, Vec2 b);

  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  /// The point at a fraction of the size: (0, 0) is the bottom-left corner, (1, 1) the top-right.
  Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }

  /// Edges count, here and in Overlaps.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Rect& r) const {
    return min.x <= r.max.x && r.min.x <= max.x && min.y <= r.max.y && r.min.y <= max.y;
  }
  /// Has no area when the two do not meet.
  Rect Intersection(const Rect& other) const;

  bool operator==(const Rect&) const = default;
};

/// Distances from the four edges. As text: "all", "horizontal vertical" or "left top right bottom".
struct Insets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  static Insets FromText(std::string_view text);
  bool operator==(const Insets&) const = default;
};

/// Straight (not premultiplied) sRGB, each channel from 0 to 1. As text: "#RRGGBB" or "#RRGGBBAA".
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color Rgb(unsigned rgb, float alpha = 1) {
    return {float(rgb >> 16 & 0xFF) / 255, float(rgb >> 8 & 0xFF) / 255, float(rgb & 0xFF) / 255, alpha};
  }
  static constexpr Color White() { return {}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  /// Also knows the plain names: "white", "red", "yellow" and so on.
  static std::optional<Color> Parse(std::string_view text);
  /// "#RRGGBBAA".
  std::string ToText() const;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float t) const { return {r * t, g * t, b * t, a * t}; }
  bool operator==(const Color&) const = default;
};

/// Maps points of one space into another: the images of the two axes and of the origin.
struct Affine {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 origin{};

  /// Scales, turns counter-clockwise, then moves.
  static Affine From(Vec2 position, float degrees, Vec2 scale);

  Vec2 Direction(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
  Vec2 Point(Vec2 p) const { return Direction(p) + origin; }
  /// The smallest axis-aligned rectangle around the image of `rect`.
  Rect Bounds(const Rect& rect) const;
  /// A map of scale zero has no inverse; this one then sends every point to the origin.
  Affine Inverse() const;

  /// Applies `inner` first.
  Affine operator*(const Affine& inner) const { return {Direction(inner.x), Direction(inner.y), Point(inner.origin)}; }
};

}  // namespace tessaly
