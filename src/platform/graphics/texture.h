// A bitmap that can be drawn. The pixels stay in memory; a window copies them to the graphics card when it first draws
// them, and again where they have changed.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/graphics/bitmap.h"

namespace tessaly {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// The rows from `first` up to, not including, `end`.
  struct Rows {
    int first = 0;
    int end = 0;

    bool Empty() const { return first >= end; }
  };

  explicit Texture(Bitmap pixels) : pixels(std::move(pixels)) {}

  int Width() const { return pixels.Width(); }
  int Height() const { return pixels.Height(); }
  const Bitmap& Pixels() const { return pixels; }

  /// The pixels, to be written within `rows`.
  Bitmap& Edit(Rows rows) {
    edited = edited.Empty() ? rows : Rows{std::min(edited.first, rows.first), std::max(edited.end, rows.end)};
    return pixels;
  }
  /// The rows written since the last call.
  Rows TakeEdits() { return std::exchange(edited, {}); }

 private:
  Bitmap pixels;
  Rows edited;
};

}  // namespace tessaly
