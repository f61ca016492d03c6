#include "platform/graphics/text/glyph_atlas.h"

#include <algorithm>
#include <climits>

namespace tessaly {
namespace {

/// Small pages, since a screen's text seldom fills one: every page is held twice, here and on the graphics card.
constexpr int kPageSide = 512;
/// Past this the atlas starts afresh. Room for about four megapixels of glyphs.
constexpr size_t kMostPages = 16;
constexpr int kLargestOversampled = 48 * GlyphAtlas::kSubpixels;
constexpr Pixel kClear = {255, 255, 255, 0};

int FloorDivide(int value, int by) { return (value >= 0 ? value : value - by + 1) / by; }

/// The box of a glyph's ink, from the pen.
PixelRect InkOf(const GlyphCoverage& glyph) {
  PixelRect ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (glyph.values[y * glyph.width + x] == 0) continue;
      const int across = x - glyph.originX, down = y - glyph.originY;
      ink = {std::min(ink.left, across), std::min(ink.top, down), std::max(ink.right, across + 1), down + 1};
    }
  }
  return ink;
}

/// The mean of the `side` x `side` samples whose top left is at (left, top) from the pen.
uint8_t MeanCoverage(const GlyphCoverage& glyph, int left, int top, int side) {
  left += glyph.originX;
  top += glyph.originY;
  int sum = 0;
  for (int y = std::max(top, 0); y < std::min(top + side, glyph.height); ++y) {
    for (int x = std::max(left, 0); x < std::min(left + side, glyph.width); ++x)
      sum += glyph.values[y * glyph.width + x];
  }
  return static_cast<uint8_t>(sum / (side * side));
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(const Key& key) {
  if (const auto known = entries.find(key); known != entries.end()) return known->second;
  if (pages.size() > kMostPages) *this = {};  // A draw list keeps alive the pages that it still needs.

  // The font library draws at whole sizes and whole pixels only, so small glyphs are drawn large and scaled down.
  const int samples = key.size <= kLargestOversampled ? kSubpixels : 1;
  const int shift = key.shift * samples / kSubpixels;
  const GlyphCoverage coverage = key.font->Rasterize(key.character, key.size * samples / kSubpixels);
  const PixelRect ink = InkOf(coverage);
  if (ink.Empty()) return entries[key];

  // A clear rim lets the filter fade the glyph out, and keeps its neighbours away.
  const PixelRect box =
      PixelRect{FloorDivide(ink.left + shift, samples), FloorDivide(ink.top, samples),
                FloorDivide(ink.right - 1 + shift, samples) + 1, FloorDivide(ink.bottom - 1, samples) + 1}
          .Grown(1);
  Bitmap glyph(box.right - box.left, box.bottom - box.top, kClear);
  for (int y = 0; y < glyph.Height(); ++y) {
    for (int x = 0; x < glyph.Width(); ++x) {
      glyph.At(x, y).a = MeanCoverage(coverage, (box.left + x) * samples - shift, (box.top + y) * samples, samples);
    }
  }
  return entries[key] = Pack(glyph, Vec2(box.left, box.top));
}

GlyphAtlas::Entry GlyphAtlas::Pack(const Bitmap& glyph, Vec2 offset) {
  const int width = glyph.Width(), height = glyph.Height();
  if (width > kPageSide || height > kPageSide) return {};
  if (shelfLeft + width > kPageSide) {
    shelfTop += shelfHeight;
    shelfLeft = shelfHeight = 0;
  }
  if (pages.empty() || shelfTop + height > kPageSide) {
    pages.push_back(std::make_shared<Texture>(Bitmap(kPageSide, kPageSide, kClear)));
    shelfLeft = shelfTop = shelfHeight = 0;
  }
  Bitmap& page = pages.back()->Edit({shelfTop, shelfTop + height});
  for (int y = 0; y < height; ++y) std::copy_n(&glyph.At(0, y), width, &page.At(shelfLeft, shelfTop + y));

  const Vec2 corner(shelfLeft, shelfTop), size(width, height);
  shelfLeft += width;
  shelfHeight = std::max(shelfHeight, height);
  return {pages.back().get(), offset, size, corner / float(kPageSide), (corner + size) / float(kPageSide)};
}

}  // namespace tessaly
