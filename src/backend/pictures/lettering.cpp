/*
 * Draws one centred line of text on a bitmap, shrinking it when it is too wide. `DrawOn` opens the
 * typeface anew for each call, measures at the asked size, measures again at the fitted size to
 * find the left edge, and then draws. Measuring and drawing both run through `LayOut`, so they
 * agree on where each glyph goes.
 */
#include "backend/pictures/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <stdexcept>

#include "platform/base/text.h"

namespace tessaly::backend {
namespace {

constexpr char kTypeface[] = "/usr/share/fonts/opentype/inter/Inter-ExtraBold.otf";

/// Calls `visit` with each rendered glyph and the pen's place, and gives the width of the line.
template <class Visit>
int LayOut(FT_Face face, std::string_view text, int size, Visit visit) {
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
  FT_Pos pen = 0;  // In 64ths of a pixel.
  for (std::size_t offset = 0; offset < text.size();) {
    // `NextCodePoint` has already moved `offset` on, so skipping a glyph that fails to load cannot
    // loop forever. Without hinting, widths grow nearly in step with the size, which the fitting
    // relies on.
    if (FT_Load_Char(face, NextCodePoint(text, offset), FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) continue;
    visit(*face->glyph, static_cast<int>(pen / 64));
    pen += face->glyph->advance.x;
  }
  return static_cast<int>(pen / 64);
}

void Stamp(Bitmap& picture, const FT_Bitmap& coverage, int left, int top, Pixel color) {
  const int right = std::min(picture.Width(), left + static_cast<int>(coverage.width));
  const int bottom = std::min(picture.Height(), top + static_cast<int>(coverage.rows));
  // Starting at 0 cuts off what lies above or left of the picture; the subtractions below still
  // find the matching place in the glyph.
  for (int y = std::max(top, 0); y < bottom; ++y) {
    for (int x = std::max(left, 0); x < right; ++x) {
      const int alpha = coverage.buffer[(y - top) * coverage.pitch + x - left];
      const auto mix = [alpha](int under, int over) {
        // Worked in `int`, since the difference may be negative. From 100 towards 200 at alpha 128
        // gives 100 + 12800 / 255 = 150.
        return static_cast<uint8_t>(under + (over - under) * alpha / 255);
      };
      Pixel& pixel = picture.At(x, y);
      pixel = {mix(pixel.r, color.r), mix(pixel.g, color.g), mix(pixel.b, color.b), mix(pixel.a, color.a)};
    }
  }
}

}  // namespace

void Lettering::DrawOn(Bitmap& picture) const {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Init_FreeType(&library);
  // Ending the library also frees its faces, so one owner is enough, even when opening the face
  // fails.
  const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> ownerOfBoth(library, &FT_Done_FreeType);
  if (FT_New_Face(library, kTypeface, 0, &face) != 0) throw std::runtime_error(std::string("Cannot open ") + kTypeface);

  const auto widthAt = [&](int pixels) { return LayOut(face, text, pixels, [](const FT_GlyphSlotRec&, int) {}); };
  // A text that fits keeps its size, as `room` cancels out. At size 68, a width of 1000 in a room
  // of 690 gives 68 * 690 / 1000 = 46.
  const int fitted = std::max(1, size * room / std::max(room, widthAt(size)));
  const int left = centerX - widthAt(fitted) / 2;
  LayOut(face, text, fitted, [&](const FT_GlyphSlotRec& glyph, int pen) {
    Stamp(picture, glyph.bitmap, left + pen + glyph.bitmap_left, baseline - glyph.bitmap_top, color);
  });
}

}  // namespace tessaly::backend
