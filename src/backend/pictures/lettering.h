// A line of text on a bitmap. The game's own fonts belong to its main thread, so the servers open the typeface anew.
#pragma once

#include "platform/graphics/bitmap.h"

namespace tessaly::backend {

/// All measures are pixels.
struct Lettering {
  std::string_view text;
  int centerX;
  int baseline;
  int size;  ///< Lowered as far as the text needs to fit `room`.
  int room;
  Pixel color;

  /// Throws when the typeface is not installed.
  void DrawOn(Bitmap& picture) const;
};

}  // namespace tessaly::backend
