// The game's typefaces: Inter in its weights, and the Material icons. All measures are in ems, so that a text is laid
// out alike at every size and on every screen. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/enum.h"

struct _TTF_Font;

namespace tessaly {

NAMED_ENUM(FontWeight, Regular, Medium, SemiBold, Bold, ExtraBold, Black);

/// How much of each pixel a glyph covers, the top row first.
struct GlyphCoverage {
  int width = 0, height = 0;
  int originX = 0, originY = 0;  ///< Where the pen stands on the baseline, from the top left.
  std::vector<uint8_t> values;
};

class Font {
 public:
  static constexpr float kAscent = 0.969f;
  static constexpr float kDescent = 0.241f;

  static Font& Get(FontWeight weight, bool italic = false);
  static Font& Icons();
  /// The character of Icons() for a name such as "play_arrow".
  static std::optional<char32_t> FindIcon(std::string_view name);

  /// The file is opened on first use, which throws if it is missing.
  explicit Font(std::string path, Font* fallback = nullptr);

  const std::string& Path() const { return path; }

  struct Glyph {
    Font* font;  ///< This font, or the fallback that has the character.
    float advance;
  };
  Glyph Find(char32_t character);
  float Kerning(char32_t left, char32_t right);
  GlyphCoverage Rasterize(char32_t character, int pixelSize);

 private:
  using Handle = std::unique_ptr<_TTF_Font, void (*)(_TTF_Font*)>;

  _TTF_Font* Opened(Handle& handle) const;

  std::string path;
  Font* fallback;
  Handle measuring;
  Handle drawing;  ///< Kept apart from `measuring`, since it changes its size.
  int drawingSize = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
  std::unordered_map<uint64_t, float> kernings;
};

}  // namespace tessaly
