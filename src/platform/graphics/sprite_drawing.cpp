/*
 * Turns a sprite and a rectangle into textured quads. A simple sprite becomes one quad; a sliced
 * or tiled one is split on each axis into spans, and DrawPiece draws each pairing of an x span
 * with a y span. Spans are fractions of the rectangle and of the sprite, counted from the bottom
 * left.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>

#include "platform/graphics/sprite.h"

namespace tessaly {
namespace {

// Bounds a tiled sprite to 128 x 128 quads. Beyond that the tiles are stretched to fill the
// rectangle.
constexpr float kMostTilesToASide = 128;

/// A stretch of one axis: where it lies in the rectangle and in the sprite, both from 0 to 1.
struct Span {
  float from, to, sourceFrom, sourceTo;
};

void DrawPiece(DrawList& list, const Affine& toPixels, const Rect& rect, const Paint& paint, Span x, Span y) {
  // Slices without a border or without room come out empty and are dropped here.
  if (x.to <= x.from || y.to <= y.from) return;
  const auto at = [&](Vec2 place, Vec2 source) {
    // The colour follows the place in the whole rectangle, so a gradient runs on across the
    // pieces. The texture follows `source`, with y turned over because uv counts from the top.
    const Vec2 uv = paint.uvTopLeft + (paint.uvBottomRight - paint.uvTopLeft) * Vec2(source.x, 1 - source.y);
    return Vertex{toPixels.Point(rect.At(place)), ToPixel(paint.At(place)), glm::clamp(uv, 0.0f, 1.0f)};
  };
  list.Quad(at({x.from, y.from}, {x.sourceFrom, y.sourceFrom}), at({x.to, y.from}, {x.sourceTo, y.sourceFrom}),
            at({x.to, y.to}, {x.sourceTo, y.sourceTo}), at({x.from, y.to}, {x.sourceFrom, y.sourceTo}));
}

/// All in units. Borders that have no room shrink together.
std::array<Span, 3> Slices(float length, float sourceLength, float low, float high) {
  // With length 100, source 40 and borders 10 and 20, the cuts lie at 0.1 and 0.8 of the rectangle
  // and at 0.25 and 0.5 of the sprite. With length 10 and borders 8 and 12, `room` is 20, both
  // cuts fall at 0.4 and the middle vanishes.
  const float room = std::max(length, low + high);
  const float first = low / room, second = 1 - high / room;
  const float sourceFirst = low / sourceLength, sourceSecond = 1 - high / sourceLength;
  return {{{0, first, 0, sourceFirst}, {first, second, sourceFirst, sourceSecond}, {second, 1, sourceSecond, 1}}};
}

Span Tile(int index, float count) {
  // The last tile is cut, not squeezed: of 2.5 tiles, index 2 covers 0.8 to 1 and shows the first
  // half of the sprite.
  const float shown = std::min(count - index, 1.0f);
  return {index / count, (index + shown) / count, 0, shown};
}

}  // namespace

float StretchedScale(const Sprite& sprite, const Affine& toPixels, Vec2 size) {
  const Vec2 scale = size * PixelsPerUnit(toPixels) / sprite.PixelSize();
  // The larger axis decides, so that neither is short of pixels.
  return std::max(scale.x, scale.y);
}

void DrawSprite(DrawList& list, const Affine& toPixels, const Sprite& sprite, const Rect& rect, DrawMode mode,
                const Paint& paint) {
  const Vec2 size = rect.Size(), native = sprite.Size();
  // Written this way round so that NaN sizes are turned away too.
  if (!(size.x > 0 && size.y > 0)) return;
  const auto [left, top, right, bottom] = sprite.border;
  if (mode == DrawMode::Simple || (mode == DrawMode::Sliced && left + bottom + right + top == 0)) {
    return DrawQuad(list, toPixels, rect, sprite.Textured(paint, StretchedScale(sprite, toPixels, size)));
  }

  // Corners and tiles appear at the sprite's own size, so the texture is chosen for that and not
  // for the rectangle.
  const Paint textured = sprite.Textured(paint, StretchedScale(sprite, toPixels, native));
  list.Use(textured.texture);
  if (mode == DrawMode::Sliced) {
    const float unit = sprite.pixelsPerUnit;
    for (const Span& y : Slices(size.y, native.y, bottom / unit, top / unit)) {
      for (const Span& x : Slices(size.x, native.x, left / unit, right / unit)) {
        DrawPiece(list, toPixels, rect, textured, x, y);
      }
    }
    return;
  }
  const Vec2 count = glm::min(size / native, kMostTilesToASide);
  for (int row = 0; row < count.y; ++row) {
    for (int column = 0; column < count.x; ++column) {
      DrawPiece(list, toPixels, rect, textured, Tile(column, count.x), Tile(row, count.y));
    }
  }
}

}  // namespace tessaly
