/*
 * Decodes, draws, encodes and shrinks pictures, with SDL_image doing the file formats. Decode
 * reads the declared size from the header first and refuses large pictures before any decoder
 * runs. Decoded and drawn surfaces both pass through ToBitmap, which brings them to the RGBA
 * layout of Pixel. Encoding goes the other way, through a stream that appends to a string.
 */
#include "platform/graphics/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/base/error.h"
#include "platform/base/runtime_library.h"

namespace tessaly {
namespace {

/// SDL_image, opened when the first picture is read or written rather than linked: the game's first frame needs none,
/// and its decoders bring half a dozen libraries of their own (JPEG, TIFF, WebP and theirs).
struct ImageLibrary {
  decltype(&IMG_Load_RW) load = nullptr;
  decltype(&IMG_LoadSizedSVG_RW) loadSvg = nullptr;
  decltype(&IMG_SavePNG_RW) savePng = nullptr;

  /// From any thread.
  static const ImageLibrary& Get() {
    // A local static makes threads that arrive together wait for one initialisation. If that
    // throws, the next call tries again.
    static const ImageLibrary functions = [] {
      const RuntimeLibrary library("libSDL2_image-2.0.so.0", "picture library");
      ImageLibrary found;
      library.Find(found.load, "IMG_Load_RW");
      library.Find(found.loadSvg, "IMG_LoadSizedSVG_RW");
      library.Find(found.savePng, "IMG_SavePNG_RW");
      return found;
    }();
    return functions;
  }
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

// The stream borrows the bytes, so they have to outlive it.
Stream Open(std::string_view bytes) {
  return {SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose};
}

/// Takes the surface over.
std::optional<Bitmap> ToBitmap(SDL_Surface* decoded) {
  const Surface source(decoded, SDL_FreeSurface);
  // A failed decode arrives here as a null surface.
  if (!source || source->w <= 0 || source->h <= 0) return std::nullopt;
  const Surface rgba(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return std::nullopt;
  Bitmap bitmap(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because `pitch`, the distance between rows in bytes, may exceed
    // the width times 4.
    std::copy_n(reinterpret_cast<const Pixel*>(static_cast<const char*>(rgba->pixels) + y * rgba->pitch), rgba->w,
                &bitmap.At(0, y));
  }
  return bitmap;
}

// Reads up to `count` bytes, the highest first: 01 02 gives 258. Bytes past the end are left out,
// and a start beyond it gives 0; without the clamp `substr` would throw there.
uint32_t BigEndian(std::string_view bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (const char byte : bytes.substr(std::min(at, bytes.size()), count)) value = value << 8 | uint8_t(byte);
  return value;
}

/// The longer side that the file declares, or 0. A few bytes can ask for gigabytes, so it is read before decoding.
uint32_t DeclaredSide(std::string_view bytes) {
  // In a PNG the width and height follow the 8-byte signature and the length and type of the first
  // chunk, 4 bytes each, so they begin at 16 and 20.
  if (bytes.starts_with("\x89PNG")) return std::max(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
  if (!bytes.starts_with("\xFF\xD8")) return 0;
  // Walks the JPEG segments up to the frame header. Each pass moves on by at least one byte, and
  // past the end the read gives 0, so damaged input ends the loop too.
  for (size_t at = 2; BigEndian(bytes, at, 1) == 0xFF;) {
    const uint32_t marker = BigEndian(bytes, at + 1, 1);
    // These markers open a frame. Marker, length and precision take 5 bytes, then come height and
    // width of 2 bytes each.
    if (marker >= 0xC0 && marker <= 0xC2) return std::max(BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 7, 2));
    // A second FF is padding and is skipped alone. Otherwise the length counts its own 2 bytes but
    // not the marker's: FF E0 00 10 at 2 leads to 2 + 2 + 16 = 20.
    at += marker == 0xFF ? 1 : 2 + BigEndian(bytes, at + 2, 2);
  }
  return 0;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
  const uint32_t side = DeclaredSide(bytes);
  // A side of 0 also stands for bytes that are neither PNG nor JPEG. At the limit a square picture
  // takes 256 MiB as RGBA.
  if (side == 0 || side > kMaxSide) return std::nullopt;
  // The 0 leaves closing to the temporary stream, which lives until the call returns.
  return ToBitmap(ImageLibrary::Get().load(Open(bytes).get(), 0));
}

std::optional<Bitmap> Bitmap::FromSvg(std::string_view svg, int width, int height) {
  if (svg.empty()) return std::nullopt;
  return ToBitmap(ImageLibrary::Get().loadSvg(Open(svg).get(), width, height));
}

std::string Bitmap::EncodePng() const {
  // The surface borrows the pixels instead of copying them, so it must not outlive this bitmap.
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32),
                        SDL_FreeSurface);
  std::string png;
  SDL_RWops sink{};
  // The callback is a plain function pointer and cannot capture, so the string travels in the
  // stream's user data.
  sink.hidden.unknown.data1 = &png;
  sink.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  // The 0 keeps the encoder from closing `sink`, which has no close callback.
  if (!surface || ImageLibrary::Get().savePng(surface.get(), &sink, 0) != 0) {
    throw Error("Cannot encode the picture: {}", SDL_GetError());
  }
  return png;
}

Bitmap Bitmap::Halved() const {
  // Odd sides round up: a width of 5 gives 3, and the clamp below makes the last pixel read column
  // 4 twice.
  Bitmap half((width + 1) / 2, (height + 1) / 2);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      // Colours are weighed by alpha, so that whatever hides in clear pixels does not tint an edge.
      int r = 0, g = 0, b = 0, weights = 0, alpha = 0;
      for (int corner = 0; corner < 4; ++corner) {
        const Pixel p = At(std::min(2 * x + corner % 2, width - 1), std::min(2 * y + corner / 2, height - 1));
        // The 1 keeps the divisor above zero when all four pixels are clear. One opaque pixel of
        // red 255 beside three clear black ones gives 255 * 4081 / 4084 = 254, not 63, and alpha
        // (255 + 2) / 4 = 64.
        const int weight = p.a * 16 + 1;
        r += p.r * weight;
        g += p.g * weight;
        b += p.b * weight;
        weights += weight;
        alpha += p.a;
      }
      half.At(x, y) = {uint8_t(r / weights), uint8_t(g / weights), uint8_t(b / weights), uint8_t((alpha + 2) / 4)};
    }
  }
  return half;
}

}  // namespace tessaly
