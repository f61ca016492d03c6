// A text broken into lines and placed in a box. Positions are in the units of the font size, from the box's top left,
// with y up (so they are negative going down).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphics/draw_list.h"
#include "platform/graphics/text/font.h"
#include "platform/graphics/text/rich_text.h"

namespace tessaly {

NAMED_ENUM(TextAlign, Left, Center, Right);
NAMED_ENUM(VerticalAlign, Top, Middle, Bottom);

struct TextStyle {
  FontWeight weight = FontWeight::Medium;
  float fontSize = 36;
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = true;       ///< Break lines at the box's width: at blanks, or inside a word that has no room.
  bool ellipsis = false;  ///< What has no room in the box gives way to "…"; otherwise it hangs over.
  bool autoSize = false;  ///< Shrink, down to `minFontSize`, until the text fits the box.
  float minFontSize = 20;
  bool richText = true;
  bool italic = false;
  float lineSpacing = 1;    ///< A factor.
  float letterSpacing = 0;  ///< In ems.

  bool operator==(const TextStyle&) const = default;
};

/// How glyphs meet the pixel grid.
enum class TextMotion {
  Still,   ///< Drawn for exactly this size and place: the sharpest.
  Scaling  ///< Stretched from a few sizes: smooth and cheap while the size changes from frame to frame.
};

/// Tells the motion of a text from the way it was last drawn.
class MotionWatch {
 public:
  TextMotion See(const Affine& toPixels) {
    const Vec2 before = std::exchange(axis, toPixels.x);
    return before == Vec2(0) || before == axis ? TextMotion::Still : TextMotion::Scaling;
  }

 private:
  Vec2 axis{};
};

/// Draws one glyph with its pen at `pen`; `size` is the em in the same units.
void DrawGlyph(DrawList& list, const Affine& toPixels, Font& font, char32_t character, Vec2 pen, float size,
               Pixel color, TextMotion motion);

class TextLayout {
 public:
  /// A side of the box that is 0 sets no limit, and the text is aligned about that point.
  void Build(std::string_view text, const TextStyle& style, Vec2 box);

  /// Of the block of lines.
  Vec2 Size() const { return size; }
  int LineCount() const { return static_cast<int>(lines.size()); }
  /// The font size after auto-sizing.
  float FontSize() const { return fontSize; }
  /// Whether all of the text lies inside the box.
  bool Fits() const { return fits; }
  /// What can be read: no tags, and a line feed between lines.
  std::string ShownText() const;

  /// The upright line, of no width, before the character at a byte offset.
  Rect CaretAt(size_t offset) const;
  /// The byte offset whose caret is nearest to a point.
  size_t OffsetAt(Vec2 point) const;

  /// `color` is for untagged text; its alpha applies to all. With `plain`, colour tags are ignored.
  void Draw(DrawList& list, const Affine& toPixels, const Color& color, TextMotion motion, bool plain = false) const;

 private:
  struct Glyph {
    Font* font;
    char32_t character;
    float size, kerning, advance;
    float x = 0;
  };
  struct Line {
    size_t first, end;  ///< Indexes into `glyphs` and `characters`.
    float width, fontSize;
    float left = 0, baseline = 0;
  };

  void Arrange(const TextStyle& style, Vec2 box, float scale);
  void Measure(const TextStyle& style, float scale);
  void BreakLines(float width);
  void AddLine(size_t first, size_t end);
  void Truncate(const TextStyle& style, Vec2 box);
  void EndWithEllipsis(Line& line, float width);
  void Place(const TextStyle& style, Vec2 box);
  Vec2 BlockSize(const TextStyle& style) const;
  size_t OffsetOf(size_t index) const { return index < characters.size() ? characters[index].offset : textLength; }

  std::vector<StyledCharacter> characters;
  std::vector<Glyph> glyphs;
  std::vector<Line> lines;
  size_t textLength = 0;
  Vec2 size{};
  float fontSize = 0;
  bool fits = true;
  bool brokeWord = false;
};

}  // namespace tessaly
