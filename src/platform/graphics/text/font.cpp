/*
 * Measures and rasterizes glyphs through SDL_ttf, which is loaded at the first use of a font. Each
 * Font opens its file up to twice: one handle stays at a large fixed size for advances and kerning
 * in ems, the other changes size for Rasterize. Find settles which font has a character, and its
 * answer names the font to rasterize with. Glyphs and kernings are remembered for the life of the
 * Font.
 */
#include "platform/graphics/text/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <utility>

#include "platform/base/error.h"
#include "platform/base/runtime_library.h"

namespace tessaly {
namespace {

// clang-format off
#define TESSALY_TTF_FUNCTIONS(F)                                                                        \
  F(WasInit) F(Init) F(OpenFont) F(CloseFont) F(SetFontHinting) F(SetFontSize) F(FontAscent)            \
  F(GlyphIsProvided32) F(GlyphMetrics32) F(SizeUNICODE) F(RenderGlyph32_Shaded)
// clang-format on

/// SDL_ttf, opened with the first font rather than linked, and local: the shaping libraries that it brings (HarfBuzz,
/// GLib, Graphite) then stay out of the search of every library loaded after them, the graphics driver's among them.
/// `TTF_OpenFont` is `OpenFont`.
struct TextLibrary {
// The header is used only for the types; no TTF_ function is called by its linked name.
#define TESSALY_TTF_POINTER(name) decltype(&TTF_##name) name = nullptr;
  TESSALY_TTF_FUNCTIONS(TESSALY_TTF_POINTER)
#undef TESSALY_TTF_POINTER
};

const TextLibrary& Ttf() {
  static const TextLibrary functions = [] {
    const RuntimeLibrary library("libSDL2_ttf-2.0.so.0", "text library");
    TextLibrary found;
#define TESSALY_TTF_FIND(name) library.Find(found.name, "TTF_" #name);
    TESSALY_TTF_FUNCTIONS(TESSALY_TTF_FIND)
#undef TESSALY_TTF_FIND
    return found;
  }();
  return functions;
}

// Serves as the deleter of the handles. As a plain function it can be named in the constructor
// before the library is loaded, and unique_ptr does not call it for null.
void CloseFont(TTF_Font* font) { Ttf().CloseFont(font); }

constexpr int kMeasuringSize = 2048;  // Pixels to the em: enough that whole-pixel metrics are as good as exact.
constexpr float kLargestKerning = 0.16f;

const std::string kInterPrefix = "/usr/share/fonts/opentype/inter/Inter-";
constexpr char kFallbackFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char kIconFile[] = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
constexpr char kIconNamesFile[] = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";

/// Reads lines of the form `"play_arrow": e037,`.
std::map<std::string, char32_t, std::less<>> ReadIconNames() {
  std::ifstream file(kIconNamesFile);
  if (!file) throw Error("Cannot read {}", kIconNamesFile);
  std::map<std::string, char32_t, std::less<>> names;
  for (std::string line; std::getline(file, line);) {
    // In `"play_arrow": e037,` the first quote opens the name and `": ` closes it; the code starts
    // three characters after the closing quote, and from_chars stops at the comma. If both
    // searches hit the same quote, the line has no opening one and is skipped.
    const size_t open = line.find('"');
    const size_t close = line.find("\": ");
    uint32_t code = 0;
    if (close == std::string::npos || open == close) continue;
    std::from_chars(line.data() + close + 3, line.data() + line.size(), code, 16);
    if (code != 0) names.emplace(line.substr(open + 1, close - open - 1), code);
  }
  return names;
}

}  // namespace

// Each weight has an upright and an italic face side by side, so Bold, the fourth weight, is at 6
// and its italic at 7. The list of names must keep the order of FontWeight. Building the faces
// opens no file.
Font& Font::Get(FontWeight weight, bool italic) {
  static Font fallback(kFallbackFile);
  static std::deque<Font> faces = [] {
    std::deque<Font> all;
    for (const std::string name : {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold", "Black"}) {
      all.emplace_back(kInterPrefix + name + ".otf", &fallback);
      // The regular italic is named "Italic" alone, not "RegularItalic".
      all.emplace_back(kInterPrefix + (name == "Regular" ? "" : name) + "Italic.otf", &fallback);
    }
    return all;
  }();
  return faces.at(static_cast<size_t>(weight) * 2 + italic);
}

Font& Font::Icons() {
  static Font icons(kIconFile);
  return icons;
}

// The names are read at the first call. If that throws, the next call tries again.
std::optional<char32_t> Font::FindIcon(std::string_view name) {
  static const auto names = ReadIconNames();
  const auto found = names.find(name);
  return found == names.end() ? std::nullopt : std::optional(found->second);
}

Font::Font(std::string path, Font* fallback)
    : path(std::move(path)), fallback(fallback), measuring(nullptr, CloseFont), drawing(nullptr, CloseFont) {}

// Opens the font on demand at the measuring size; Rasterize then resizes its own handle. After a
// failure the handle is still null, so a later call tries again. Hinting is off because it would
// fit the outlines to one pixel size, and advances would no longer scale evenly.
TTF_Font* Font::Opened(Handle& handle) const {
  if (!handle) {
    if (!Ttf().WasInit()) Ttf().Init();
    handle.reset(Ttf().OpenFont(path.c_str(), kMeasuringSize));
    if (!handle) throw Error("Cannot open the font {}", path);
    Ttf().SetFontHinting(handle.get(), TTF_HINTING_NONE);
  }
  return handle.get();
}

Font::Glyph Font::Find(char32_t character) {
  if (const auto known = glyphs.find(character); known != glyphs.end()) return known->second;
  TTF_Font* font = Opened(measuring);
  // The fallback's answer is stored here as well, with `font` pointing at the fallback. A font
  // without a fallback answers for characters that it lacks too.
  if (fallback && !Ttf().GlyphIsProvided32(font, character)) return glyphs[character] = fallback->Find(character);
  int advance = 0;
  Ttf().GlyphMetrics32(font, character, nullptr, nullptr, nullptr, nullptr, &advance);
  return glyphs[character] = {this, static_cast<float>(advance) / kMeasuringSize};
}

float Font::Kerning(char32_t left, char32_t right) {
  // Blanks are not kerned. The text is passed as 16-bit units, so the limit stops just before the
  // surrogates, where one unit is one character.
  if (left <= U' ' || right <= U' ' || left > 0xD7FF || right > 0xD7FF) return 0;
  const uint64_t pair = uint64_t{left} << 32 | right;
  if (const auto known = kernings.find(pair); known != kernings.end()) return known->second;

  // Inter keeps its kerning where only the shaper reads it, so the pair is measured, between blanks to hide overhangs.
  const std::array<Uint16, 5> text = {' ', static_cast<Uint16>(left), static_cast<Uint16>(right), ' ', 0};
  int width = 0;
  Ttf().SizeUNICODE(Opened(measuring), text.data(), &width, nullptr);
  // If the blanks take 0.56 em, the letters 0.7 and 0.6, and the measured width is 3727 pixels or
  // 1.82 em, the kerning is -0.04.
  const float unkerned = 2 * Find(U' ').advance + Find(left).advance + Find(right).advance;
  const float kerning = static_cast<float>(width) / kMeasuringSize - unkerned;
  // Anything larger is a ligature, which is not drawn.
  return kernings[pair] = std::abs(kerning) <= kLargestKerning ? kerning : 0;
}

// Does not look in the fallback, so call it on the font that Find returned.
GlyphCoverage Font::Rasterize(char32_t character, int pixelSize) {
  TTF_Font* font = Opened(drawing);
  // `drawingSize` starts at 0, so the first real size is always set.
  if (std::exchange(drawingSize, pixelSize) != pixelSize) Ttf().SetFontSize(font, pixelSize);
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      Ttf().RenderGlyph32_Shaded(font, character, {255, 255, 255, 255}, {0, 0, 0, 255}), SDL_FreeSurface);
  if (!surface) return {};

  int left = 0, top = 0;
  Ttf().GlyphMetrics32(font, character, &left, nullptr, nullptr, &top, nullptr);
  // The origin moves when ink passes the usual box. A glyph that starts 3 pixels left of the pen
  // gets an originX of 3, one that starts right of it gets 0. With an ascent of 40 and ink up to
  // 43, originY is 43.
  GlyphCoverage coverage{surface->w, surface->h, std::max(0, -left), std::max(Ttf().FontAscent(font), top), {}};
  coverage.values.reserve(static_cast<size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; ++y) {
    // Shaded glyphs have one byte to a pixel, from 0 for the background up to full cover. Rows may
    // be padded to `pitch`, so they are copied one by one without the padding.
    const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    coverage.values.insert(coverage.values.end(), row, row + surface->w);
  }
  return coverage;
}

}  // namespace tessaly
