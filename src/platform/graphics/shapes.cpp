/*
 * Turns painted rectangles into triangles and smooths the edges of shapes through the opacity of
 * their vertices. DrawShape works from the outside in: contours with equal vertex counts are laid
 * at growing insets, neighbours are joined by bands, and a fan closes the middle unless the shape
 * is hollow. DrawQuad leaves its edges hard. A place within the rectangle runs from 0 to 1 with y
 * up and decides both gradient colour and texture point. The list's Use must come before the first
 * triangle, as it opens the batch.
 */
#include "platform/graphics/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace tessaly {
namespace {

constexpr int kMostCornerSteps = 32;
constexpr int kFadeSteps = 8;
constexpr int kRadialSteps = 8;

float SmoothStep(float t) { return t * t * (3 - 2 * t); }

/// Unit vectors round a quarter circle in `steps` steps, from +x to +y.
std::span<const Vec2> QuarterCircle(int steps) {
  static const auto tables = [] {
    std::array<std::array<Vec2, kMostCornerSteps + 1>, kMostCornerSteps + 1> all{};
    for (int count = 1; count <= kMostCornerSteps; ++count) {
      for (int step = 0; step <= count; ++step) {
        // Sine serves for both coordinates, so that the ends are exactly 0, where a cosine would
        // leave a rounding error. Two steps give (1, 0), (0.707, 0.707) and (0, 1).
        all[count][step] = {std::sin(kPi / 2 * (count - step) / count), std::sin(kPi / 2 * step / count)};
      }
    }
    return all;
  }();
  return std::span(tables[steps]).first(steps + 1);
}

Vertex MakeVertex(Vec2 pixel, Vec2 place, const Paint& paint, float opacity) {
  // The outer part of a fade lies outside the rectangle and takes the colour and texture of the
  // nearest edge.
  place = glm::clamp(place, 0.0f, 1.0f);
  Color color = paint.At(place);
  color.a *= opacity;
  const Vec2 uv = paint.uvTopLeft + (paint.uvBottomRight - paint.uvTopLeft) * Vec2(place.x, 1 - place.y);
  return {pixel, ToPixel(color), glm::clamp(uv, 0.0f, 1.0f)};
}

/// Builds a shape from the outside in, as contours at growing insets with a band of triangles between each two.
class Contours {
 public:
  Contours(DrawList& list, const Affine& toPixels, const Rect& rect, float radius, int cornerSteps, const Paint& paint)
      : list(list),
        toPixels(toPixels),
        paint(paint),
        center(rect.Center()),
        half(rect.Size() / 2.0f),
        radius(radius),
        corner(QuarterCircle(cornerSteps)),
        count(4 * corner.size()) {}

  void Add(Vec2 inset, float opacity, float scale = 1) {
    const Vec2 reach = glm::max(half - inset, 0.0f) * scale;
    // A negative inset, outside the rectangle, widens the rounding too. With a radius of 0 the
    // vertices of a corner fall together, which keeps the count equal.
    const Vec2 round = radius > 0 ? glm::min(glm::max(radius - inset, 0.0f) * scale, reach) : Vec2(0);
    Contour& added = contours[made % 2];
    size_t at = 0;
    for (const Vec2 side : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
      for (const Vec2 step : corner) {
        // Swapping the coordinates in two of the corners keeps the walk going one way round: the
        // second corner starts in the direction (0, 1), where the first ended.
        const Vec2 direction = side.x == side.y ? step : Vec2(step.y, step.x);
        added[at++] = At((reach - round + direction * round) * side, opacity);
      }
    }
    // The two buffers take turns: once `made` has gone up, this index names the contour before,
    // which does not exist on the first call.
    const Contour& outer = contours[++made % 2];
    if (made == 1) return;
    for (size_t to = 0, from = count - 1; to < count; from = to++) {
      list.Quad(outer[from], outer[to], added[to], added[from]);
    }
  }

  /// Fills the last contour.
  void Fill(float opacity) {
    const Contour& last = contours[(made - 1) % 2];
    const Vertex middle = At({0, 0}, opacity);
    for (size_t to = 0, from = count - 1; to < count; from = to++) list.Triangle(middle, last[from], last[to]);
  }

 private:
  using Contour = std::array<Vertex, 4 * (kMostCornerSteps + 1)>;

  Vertex At(Vec2 offset, float opacity) const {
    // `half` must not be 0. An offset of `half` gives place 1, and the centre gives 0.5.
    return MakeVertex(toPixels.Point(center + offset), offset / half * 0.5f + 0.5f, paint, opacity);
  }

  DrawList& list;
  const Affine& toPixels;
  const Paint& paint;
  Vec2 center, half;
  float radius;
  std::span<const Vec2> corner;
  size_t count;
  size_t made = 0;
  std::array<Contour, 2> contours;
};

/// A radial gradient is not linear, so a box with corners is drawn as a grid.
void DrawRadialBox(DrawList& list, const Affine& toPixels, const Rect& rect, const Paint& paint) {
  constexpr int kCells = 2 * kRadialSteps;
  const auto at = [&](int column, int row) {
    const Vec2 place = Vec2(column, row) / float(kCells);
    return MakeVertex(toPixels.Point(rect.At(place)), place, paint, 1);
  };
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      list.Quad(at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row + 1));
    }
  }
}

}  // namespace

Color Paint::At(Vec2 place) const {
  switch (gradient) {
    case Gradient::None:
      break;
    case Gradient::Horizontal:
      return Lerp(color, endColor, place.x);
    case Gradient::Vertical:
      return Lerp(color, endColor, 1 - place.y);
    case Gradient::Diagonal:
      // Runs from the top left, place (0, 1), to the bottom right, place (1, 0).
      return Lerp(color, endColor, (place.x + 1 - place.y) / 2);
    case Gradient::Radial:
      return Lerp(color, endColor, SmoothStep(std::min(glm::length(place - 0.5f) * 2, 1.0f)));
  }
  return color;
}

void DrawQuad(DrawList& list, const Affine& toPixels, const Rect& rect, const Paint& paint) {
  list.Use(paint.texture);
  if (paint.gradient == Gradient::Radial) return DrawRadialBox(list, toPixels, rect, paint);
  const auto at = [&](Vec2 place) { return MakeVertex(toPixels.Point(rect.At(place)), place, paint, 1); };
  list.Quad(at({0, 0}), at({1, 0}), at({1, 1}), at({0, 1}));
}

void DrawShape(DrawList& list, const Affine& toPixels, const RoundedRect& shape, const Paint& paint) {
  const Vec2 size = shape.rect.Size();
  const Vec2 density = PixelsPerUnit(toPixels);
  const Vec2 pixels = size * density;
  // The negated test turns undefined sizes away too. Past this point neither size nor density is
  // 0, and both may be divided by.
  if (!(pixels.x > 0.01f && pixels.y > 0.01f)) return;
  const float deepest = std::min(size.x, size.y) / 2;
  const float radius = std::min(std::max(shape.radius, shape.softness), deepest);
  const bool hollow = shape.thickness > 0 && shape.thickness < deepest;
  if (radius <= 0 && !hollow && paint.gradient == Gradient::Radial) return DrawQuad(list, toPixels, shape.rect, paint);

  // So many steps keep a corner within a tenth of a pixel of the true circle.
  const float cornerPixels = (radius + shape.softness) * std::max(density.x, density.y);
  // 16 pixels give 7.2, cut to 7 steps; from about 316 pixels on, the limit of 32 holds.
  const int cornerSteps = static_cast<int>(std::clamp(1.8f * std::sqrt(cornerPixels), 1.0f, float(kMostCornerSteps)));
  // The edge is smoothed over half a pixel on either side: at 2 pixels to a unit that is 0.25
  // units.
  const Vec2 fade = shape.softness + 0.5f / density;
  const int fadeSteps = shape.softness > 0 ? kFadeSteps : 1;
  // A band narrower than its two fades never reaches full strength.
  const Vec2 depth = hollow ? Vec2(shape.thickness) : size;
  const Vec2 inner = glm::min(depth / 2.0f, fade);
  // A band 0.4 pixels wide without softness has a fade of 0.5 and an inner of 0.2, so its peak is
  // 0.4 / 0.7 = 0.57. Spread over its wider fades, the thin line keeps its total strength.
  const float peak = std::min({depth.x / (inner.x + fade.x), depth.y / (inner.y + fade.y), 1.0f});

  list.Use(paint.texture);
  Contours contours(list, toPixels, shape.rect, radius, cornerSteps, paint);
  const auto addFade = [&](Vec2 from, Vec2 to, float fromOpacity, float toOpacity) {
    for (int step = 0; step <= fadeSteps; ++step) {
      const float t = static_cast<float>(step) / fadeSteps;
      contours.Add(from + (to - from) * t, fromOpacity + (toOpacity - fromOpacity) * SmoothStep(t));
    }
  };
  addFade(-fade, inner, 0, peak);
  // The second fade starts at the peak, so the band that joins it to the first is the part at full
  // strength.
  if (hollow) return addFade(depth - inner, depth + fade, peak, 0);
  if (paint.gradient == Gradient::Radial) {
    // Rings at 7/8 down to 1/8 of the size follow the curved gradient, which a single fan would
    // flatten into a straight blend.
    for (int step = kRadialSteps - 1; step > 0; --step) contours.Add(inner, peak, float(step) / kRadialSteps);
  }
  contours.Fill(peak);
}

}  // namespace tessaly
