/*
 * Fills the triangles of a draw list pixel by pixel in memory. Batches are painted in list order,
 * since later ones blend over earlier ones. A triangle is snapped to a fine grid and cut into
 * pixel rows between its edges; at a pixel's centre the corner colours and texture places are
 * mixed by weight, multiplied with the texture sample and blended into the bitmap. The batch's
 * clip limits rows and columns, and as it lies within the viewport, no pixel outside the bitmap is
 * touched.
 */
#include "platform/graphics/rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>

namespace tessaly {
namespace {

/// Vertices lie on a grid of so many steps to a pixel, so that rounding errors leave no slivers.
constexpr float kGrid = 256;

/// Channels from 0 to 255.
struct Channels {
  float r, g, b, a;

  Channels operator+(const Channels& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Channels operator*(const Channels& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Channels operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
};

Channels Widen(Pixel p) { return {float(p.r), float(p.g), float(p.b), float(p.a)}; }

/// Bilinear, clamped at the edges.
Channels Sample(const Bitmap& bitmap, Vec2 uv) {
  // Texel centres lie at halves: in a bitmap 4 wide, a place of 0.5 gives x = 1.5, an even mix of
  // columns 1 and 2.
  const float x = std::clamp(uv.x * bitmap.Width() - 0.5f, 0.0f, bitmap.Width() - 1.0f);
  const float y = std::clamp(uv.y * bitmap.Height() - 0.5f, 0.0f, bitmap.Height() - 1.0f);
  const int left = static_cast<int>(x), right = std::min(left + 1, bitmap.Width() - 1);
  const int top = static_cast<int>(y), bottom = std::min(top + 1, bitmap.Height() - 1);
  const float across = x - left, down = y - top;
  const auto row = [&](int at) {
    return Widen(bitmap.At(left, at)) * (1 - across) + Widen(bitmap.At(right, at)) * across;
  };
  return row(top) * (1 - down) + row(bottom) * down;
}

void BlendInto(Pixel& target, const Channels& color, Blend blend) {
  const float alpha = color.a / 255;
  // With an alpha of 51, 200 over 100 gives 100 * 0.8 + 200 * 0.2 = 120, or 140 when additive,
  // where sums past 255 are clamped.
  const float kept = blend == Blend::Additive ? 1 : 1 - alpha;
  const auto mix = [&](uint8_t below, float above) {
    return static_cast<uint8_t>(std::clamp(below * kept + above * alpha + 0.5f, 0.0f, 255.0f));
  };
  target = {mix(target.r, color.r), mix(target.g, color.g), mix(target.b, color.b), 255};
}

/// The first pixel, within the limits, whose centre is at or past `edge`. Two triangles that share an edge work it out
/// from the same numbers, so no pixel between them is drawn twice or left out.
int FirstPixel(float edge, int lowest, int highest) {
  // Gives the first pixel at a near edge and one past the last at a far edge: 2.5 gives 2 and 2.6
  // gives 3.
  return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), float(lowest), float(highest)));
}

float EdgeAt(Vec2 upper, Vec2 lower, float y) {
  return upper.x + (lower.x - upper.x) * (y - upper.y) / (lower.y - upper.y);
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

void FillTriangle(Bitmap& target, const DrawList::Batch& batch, std::array<Vertex, 3> corners) {
  for (Vertex& corner : corners) corner.position = glm::round(corner.position * kGrid) / kGrid;
  std::ranges::sort(corners, {}, [](const Vertex& vertex) { return vertex.position.y; });
  const Vec2 a = corners[0].position, b = corners[1].position, c = corners[2].position;
  const float area = Cross(b - a, c - a);
  // Triangles without area go, and with them those that have infinite or undefined corners, which
  // could not be turned into pixel numbers.
  if (!std::isnormal(area)) return;
  const Channels colorA = Widen(corners[0].color), colorB = Widen(corners[1].color), colorC = Widen(corners[2].color);
  const Vec2 uvA = corners[0].uv, uvB = corners[1].uv, uvC = corners[2].uv;
  const Bitmap* texture = batch.texture ? &batch.texture->Pixels() : nullptr;
  const PixelRect& clip = batch.clip;

  const int bottom = FirstPixel(c.y, clip.top, clip.bottom);
  for (int y = FirstPixel(a.y, clip.top, clip.bottom); y < bottom; ++y) {
    const float row = y + 0.5f;
    const float longEdge = EdgeAt(a, c, row);
    // The row lies between the ends of the edge chosen here, so EdgeAt does not divide by a height
    // of 0.
    const float shortEdge = row < b.y ? EdgeAt(a, b, row) : EdgeAt(b, c, row);
    if (!std::isfinite(longEdge + shortEdge)) continue;
    const int right = FirstPixel(std::max(longEdge, shortEdge), clip.left, clip.right);
    for (int x = FirstPixel(std::min(longEdge, shortEdge), clip.left, clip.right); x < right; ++x) {
      const float dx = x + 0.5f - a.x, dy = row - a.y;
      // The area is signed, so both windings give positive weights. For a (0, 0), b (0, 4) and c
      // (4, 4) it is -16, and the centre (1.5, 3.5) gets 0.5 of b, 0.375 of c and 0.125 of a.
      const float weightB = (dx * (c.y - a.y) - dy * (c.x - a.x)) / area;
      const float weightC = (dy * (b.x - a.x) - dx * (b.y - a.y)) / area;
      const float weightA = 1 - weightB - weightC;
      Channels color = colorA * weightA + colorB * weightB + colorC * weightC;
      if (texture) color = color * Sample(*texture, uvA * weightA + uvB * weightB + uvC * weightC) * (1 / 255.0f);
      BlendInto(target.At(x, y), color, batch.blend);
    }
  }
}

}  // namespace

Bitmap Rasterize(const DrawList& list) {
  Bitmap picture(list.Viewport().right, list.Viewport().bottom, {0, 0, 0, 255});
  for (const DrawList::Batch& batch : list.Batches()) {
    // FirstPixel clamps between the clip's edges, which must not be in reverse order.
    if (batch.clip.Empty()) continue;
    const std::span<const Vertex> vertices = list.VerticesOf(batch);
    for (size_t at = 0; at < vertices.size(); at += 3) {
      FillTriangle(picture, batch, {vertices[at], vertices[at + 1], vertices[at + 2]});
    }
  }
  return picture;
}

}  // namespace tessaly
