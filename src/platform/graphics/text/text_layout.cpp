/*
 * Turns a text into glyphs with positions, finds carets in it and draws it. Build runs the whole
 * chain: the characters are read once, then Arrange measures, breaks and sizes them, as often as
 * auto-sizing needs, and Truncate and Place finish the lines. `characters` and `glyphs` run in
 * parallel, so one index serves both, and a line is a half-open range of it. The const methods
 * read what the last Build left.
 */
#include "platform/graphics/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/text.h"
#include "platform/graphics/text/glyph_atlas.h"

namespace tessaly {
namespace {

constexpr float kLineHeight = Font::kAscent + Font::kDescent;
constexpr float kSlack = 0.01f;  // A box made from a text's own size must hold it, whatever the rounding.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
constexpr char32_t kEllipsis = U'…';

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\u200B'; }
// Line feeds count as invisible too, so Measure gives them no width, yet they stay in `glyphs` for
// BreakLines to find.
bool IsInvisible(char32_t c) {
  return c < U' ' || (c >= U'\u200B' && c <= U'\u200F') || c == U'\uFE0F' || c == U'\uFEFF';
}
/// Scripts that are written without blanks break after any character.
bool AllowsBreakAfter(char32_t c) { return IsBlank(c) || c == U'-' || (c >= U'\u2E80' && c <= U'\u9FFF'); }

float Limit(float side) { return side > 0 ? side + kSlack : kUnlimited; }

}  // namespace

void DrawGlyph(DrawList& list, const Affine& toPixels, Font& font, char32_t character, Vec2 pen, float size,
               Pixel color, TextMotion motion) {
  constexpr int kSubpixels = GlyphAtlas::kSubpixels;
  constexpr float kLargestExact = 48, kLargestDrawn = 384;
  const Vec2 density = PixelsPerUnit(toPixels);
  const float wanted = size * std::max(density.x, density.y);
  if (!(wanted >= 1)) return;

  Vec2 origin = toPixels.Point(pen);
  Vec2 right(1, 0), down(0, 1);
  GlyphAtlas::Key key{&font, character, 0, 0};
  // Pixels can be matched exactly only if both axes have the same scale, with y flipped, so that
  // the two scales add up to about 0.
  const bool upright = IsUpright(toPixels) && toPixels.x.x > 0 && std::abs(toPixels.x.x + toPixels.y.y) < 1e-4f;
  if (motion == TextMotion::Still && upright && wanted <= kLargestDrawn) {
    const bool small = wanted <= kLargestExact;
    // Small sizes go in quarter pixels, larger ones in whole pixels: 17.3 gives 69, which is 17.25
    // pixels, and 100.4 gives 400.
    key.size = static_cast<int>(small ? std::round(wanted * kSubpixels) : std::round(wanted) * kSubpixels);
    const float x = small ? std::round(origin.x * kSubpixels) / kSubpixels : std::round(origin.x);
    // The whole pixel goes into the origin and the rest into the key: x at 10.6 rounds to 10.5, so
    // the origin is 10 and the shift 2.
    origin = {std::floor(x), std::round(origin.y)};
    key.shift = static_cast<int>((x - origin.x) * kSubpixels) & (kSubpixels - 1);
  } else {
    // Rounds up to the next half power of two, so a changing size meets few different keys: 20
    // pixels are drawn from a glyph of 23.
    const float drawn = std::round(std::clamp(std::exp2(std::ceil(std::log2(wanted) * 2) / 2), 8.0f, kLargestDrawn));
    key.size = static_cast<int>(drawn) * kSubpixels;
    right = toPixels.x * (size / drawn);
    down = toPixels.y * (-size / drawn);
  }

  const GlyphAtlas::Entry& glyph = GlyphAtlas::Shared().Find(key);
  if (!glyph.page) return;
  const Vec2 corner = origin + right * glyph.offset.x + down * glyph.offset.y;
  right *= glyph.size.x;
  down *= glyph.size.y;
  const Vec2 from = glyph.uvTopLeft, to = glyph.uvBottomRight;
  list.Use(glyph.page);
  list.Quad({corner, color, from}, {corner + right, color, {to.x, from.y}}, {corner + right + down, color, to},
            {corner + down, color, {from.x, to.y}});
}

void TextLayout::Build(std::string_view text, const TextStyle& style, Vec2 box) {
  ReadStyledText(text, style.richText, characters);
  textLength = text.size();
  Arrange(style, box, 1);
  if (style.autoSize && style.minFontSize < style.fontSize && (!fits || brokeWord)) {
    float fitting = style.minFontSize / style.fontSize, tooLarge = 1;
    // Seven halvings narrow the range to 1/128 of its width. `fitting` ends as the largest scale
    // tried that held, or as the smallest allowed, which is taken even if the text overflows.
    for (int round = 0; round < 7; ++round) {
      const float scale = (fitting + tooLarge) / 2;
      Arrange(style, box, scale);
      (fits && !brokeWord ? fitting : tooLarge) = scale;
    }
    // The last round may have tried a scale that was too large, so the lines are made once more.
    Arrange(style, box, fitting);
  }
  if (style.ellipsis && !fits && !glyphs.empty()) Truncate(style, box);
  Place(style, box);
}

void TextLayout::Arrange(const TextStyle& style, Vec2 box, float scale) {
  Measure(style, scale);
  BreakLines(style.wrap ? Limit(box.x) : kUnlimited);
  size = BlockSize(style);
  // The room above and below a single line holds next to no ink, so it may hang over.
  const float height = lines.size() == 1 ? lines[0].fontSize : size.y;
  fits = size.x <= Limit(box.x) && height <= Limit(box.y);
}

void TextLayout::Measure(const TextStyle& style, float scale) {
  fontSize = style.fontSize * scale;
  glyphs.clear();
  for (const StyledCharacter& styled : characters) {
    const FontWeight bolder = style.weight < FontWeight::Bold ? FontWeight::Bold : FontWeight::Black;
    Font& face = Font::Get(styled.bold ? bolder : style.weight, styled.italic || style.italic);
    const char32_t c = styled.character == U'\t' ? U' ' : styled.character;
    const float em = styled.size > 0 ? styled.size * scale : fontSize;
    if (IsInvisible(c)) {
      // Kept with no width rather than dropped, so that indexes still match `characters`.
      glyphs.push_back({&face, c, em, 0, 0});
      continue;
    }
    const auto [font, advance] = face.Find(c);
    const float kerning = !glyphs.empty() && glyphs.back().font == font ? font->Kerning(glyphs.back().character, c) : 0;
    glyphs.push_back({font, c, em, kerning * em, (advance + style.letterSpacing) * em});
  }
}

void TextLayout::BreakLines(float width) {
  lines.clear();
  brokeWord = false;
  size_t first = 0, lastBreak = 0;
  float x = 0;
  for (size_t at = 0; at < glyphs.size();) {
    Glyph& glyph = glyphs[at];
    glyph.x = at == first ? 0 : x + glyph.kerning;
    x = glyph.x + glyph.advance;
    if (glyph.character == U'\n') {
      AddLine(first, at);
      first = ++at;
    } else if (x > width && at > first && glyph.advance > 0 && !IsBlank(glyph.character)) {
      // Blanks may run past the edge, and the first glyph of a line stays whatever its width, so
      // the loop always moves on. Without a break point after `first`, a word is split.
      brokeWord |= lastBreak <= first;
      // Goes back to the word's start, whose glyphs then get new positions. With advances of 10
      // and a width of 45, "ab cd" overflows at index 4 and resumes at index 3.
      if (lastBreak > first) at = lastBreak;
      AddLine(first, at);
      first = at;
    } else {
      ++at;
      if (AllowsBreakAfter(glyph.character)) lastBreak = at;
    }
  }
  // Added even when empty, so there is always a line to read, and a line feed at the end of the
  // text gives an empty last line.
  AddLine(first, glyphs.size());
}

void TextLayout::AddLine(size_t first, size_t end) {
  Line line{first, end, 0, first == end ? fontSize : 0};
  for (size_t at = first; at < end; ++at) {
    line.fontSize = std::max(line.fontSize, glyphs[at].size);
    // Blanks at the end stay out of the width, so they do not shift centred or right-aligned
    // lines.
    if (!IsBlank(glyphs[at].character)) line.width = glyphs[at].x + glyphs[at].advance;
  }
  lines.push_back(line);
}

Vec2 TextLayout::BlockSize(const TextStyle& style) const {
  Vec2 block(0);
  for (const Line& line : lines) {
    block.x = std::max(block.x, line.width);
    block.y += line.fontSize * kLineHeight * (&line == &lines.back() ? 1 : style.lineSpacing);
  }
  return block;
}

void TextLayout::Truncate(const TextStyle& style, Vec2 box) {
  // The first line stays even if it is taller than the box.
  size_t kept = 1;
  for (float top = 0; kept < lines.size(); ++kept) {
    top += lines[kept - 1].fontSize * kLineHeight * style.lineSpacing;
    if (top + lines[kept].fontSize * kLineHeight > Limit(box.y)) break;
  }
  for (size_t index = 0; index < kept; ++index) {
    const bool hidesLines = index + 1 == kept && kept < lines.size();
    if (hidesLines || lines[index].width > Limit(box.x)) EndWithEllipsis(lines[index], Limit(box.x));
  }
  lines.erase(lines.begin() + static_cast<ptrdiff_t>(kept), lines.end());
  // Place needs the new size, while `fits` stays false because text was left out.
  size = BlockSize(style);
}

/// The mark takes the slot of the first glyph that is left out.
void TextLayout::EndWithEllipsis(Line& line, float width) {
  const Glyph& model = glyphs[line.first];
  const auto [font, advance] = model.font->Find(kEllipsis);
  Glyph mark{font, kEllipsis, model.size, 0, advance * model.size};
  size_t end = line.end;
  // Walks back to the last glyph that is no blank and leaves room for the mark. If none does, the
  // mark stands alone at the line's start.
  for (; end > line.first; --end) {
    const Glyph& last = glyphs[end - 1];
    if (IsBlank(last.character) || last.x + last.advance + mark.advance > width) continue;
    mark.x = last.x + last.advance;
    break;
  }
  // The slot exists: a line with others after it can use the one just past its end, and a line
  // that is too wide has given up at least one glyph.
  glyphs.at(end) = mark;
  line.end = end + 1;
  line.width = mark.x + mark.advance;
}

void TextLayout::Place(const TextStyle& style, Vec2 box) {
  // Alignments act as 0, 1 and 2, so half of that is the share of spare room that goes in front.
  // In the middle of a box of 100, a block of 40 starts 30 down; with a side of 0 it starts 20
  // above the point.
  float top = -(box.y - size.y) * static_cast<float>(style.verticalAlign) / 2;
  for (Line& line : lines) {
    line.left = (box.x - line.width) * static_cast<float>(style.align) / 2;
    line.baseline = top - line.fontSize * Font::kAscent;
    top -= line.fontSize * kLineHeight * style.lineSpacing;
  }
}

std::string TextLayout::ShownText() const {
  std::string shown;
  for (const Line& line : lines) {
    if (&line != &lines.front()) shown += '\n';
    for (size_t at = line.first; at < line.end; ++at) shown += EncodeUtf8(glyphs[at].character);
  }
  return shown;
}

Rect TextLayout::CaretAt(size_t offset) const {
  if (lines.empty()) return {};
  // Searches from the last line up and stops short of the first, which is then the answer, so
  // there is always a line to read. An offset where a line wraps belongs to the lower line.
  const auto line = std::find_if(lines.rbegin(), lines.rend() - 1,
                                 [&](const Line& candidate) { return OffsetOf(candidate.first) <= offset; });
  float x = 0;
  for (size_t at = line->first; at < line->end && OffsetOf(at) < offset; ++at) x = glyphs[at].x + glyphs[at].advance;
  return Rect::FromSize({line->left + x, line->baseline - line->fontSize * Font::kDescent},
                        {0, line->fontSize * kLineHeight});
}

size_t TextLayout::OffsetAt(Vec2 point) const {
  if (lines.empty()) return 0;
  const auto line = std::find_if(lines.begin(), lines.end() - 1, [&](const Line& candidate) {
    return point.y >= candidate.baseline - candidate.fontSize * Font::kDescent;
  });
  // Passes the glyphs whose middle lies left of the point, so the nearer edge wins.
  size_t at = line->first;
  while (at < line->end && line->left + glyphs[at].x + glyphs[at].advance / 2 < point.x) ++at;
  return OffsetOf(at);
}

void TextLayout::Draw(DrawList& list, const Affine& toPixels, const Color& color, TextMotion motion, bool plain) const {
  const Pixel untagged = ToPixel(color);
  for (const Line& line : lines) {
    for (size_t at = line.first; at < line.end; ++at) {
      const Glyph& glyph = glyphs[at];
      if (glyph.character == U' ' || IsInvisible(glyph.character)) continue;
      // An ellipsis takes the colour of the character it replaced, as it has the same index.
      const std::optional<Color>& tagged = characters[at].color;
      DrawGlyph(list, toPixels, *glyph.font, glyph.character, {line.left + glyph.x, line.baseline}, glyph.size,
                tagged && !plain ? ToPixel(tagged->WithAlpha(tagged->a * color.a)) : untagged, motion);
    }
  }
}

}  // namespace tessaly
