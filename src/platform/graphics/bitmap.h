// Pictures in memory, and their way to and from PNG, JPEG and SVG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

/// A colour of eight bits a channel; alpha is not premultiplied.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  bool operator==(const Pixel&) const = default;
};

/// Rows of pixels, the top row first.
class Bitmap {
 public:
  /// The longest side that Decode accepts.
  static constexpr int kMaxSide = 8192;

  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {});

  /// Reads a PNG or JPEG file's bytes. None when they are anything else, damaged or too large.
  static std::optional<Bitmap> Decode(std::string_view bytes);
  /// Draws an SVG document as large as fits into width x height. None when it cannot be read.
  static std::optional<Bitmap> FromSvg(std::string_view svg, int width, int height);
  std::string EncodePng() const;

  int Width() const { return width; }
  int Height() const { return height; }
  Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  /// Half the size, each pixel the mean of four.
  Bitmap Halved() const;

 private:
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

}  // namespace tessaly
