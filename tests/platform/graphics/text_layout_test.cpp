/*
 * Lays out text without a window or engine and checks line breaks, automatic sizing, style tags,
 * kerning and caret positions. Box sizes are mostly derived from widths measured by the same
 * layout code, so the expected breaks do not depend on the font's exact metrics.
 */
#include "platform/graphics/text/text_layout.h"

#include <gmock/gmock.h>

namespace tessaly {
namespace {

// A zero in the box means no limit in that direction, so the default box gives the natural size.
TextLayout Lay(std::string_view text, const TextStyle& style = {}, Vec2 box = {}) {
  TextLayout layout;
  layout.Build(text, style, box);
  return layout;
}

float Width(std::string_view text) { return Lay(text).Size().x; }

TEST(TextLayout, BreaksLinesAndCutsWithAnEllipsis) {
  const float line = Lay("x").Size().y;
  // A space at a break stays on the upper line but does not count towards its width. A box too
  // narrow for one character still gets one per line. The extra 2 units keep rounding from
  // deciding whether the ellipsis fits, and a broken UTF-8 byte shows as the replacement
  // character.
  const struct {
    const char* text;
    TextStyle style;
    Vec2 box;
    const char* shown;
  } cases[] = {
      {"one two three", {}, {Width("one two three"), 0}, "one two three"},
      {"one two three", {}, {Width("one two"), 0}, "one two \nthree"},
      {"one\n\ntwo\n", {}, {}, "one\n\ntwo\n"},
      {"mmmmm", {}, {Width("mm"), 0}, "mm\nmm\nm"},
      {"Tiếng Việt", {}, {Width("Tiếng"), 0}, "Tiếng \nViệt"},
      {"ab", {}, {1, 0}, "a\nb"},
      {"one two three", {.wrap = false}, {Width("one"), 0}, "one two three"},
      {"one two three", {.wrap = false, .ellipsis = true}, {Width("one two…") + 2, line}, "one two…"},
      {"one two six ten", {.ellipsis = true}, {Width("two…") + 2, 2 * line}, "one \ntwo…"},
      {"\nhidden", {.ellipsis = true}, {500, line}, "…"},
      {"wide", {.wrap = false, .ellipsis = true}, {1, 1}, "…"},
      {"", {.ellipsis = true}, {1, 1}, ""},
      {"a\xFFz", {}, {}, "a\uFFFDz"},
  };
  for (const auto& row : cases) EXPECT_EQ(Lay(row.text, row.style, row.box).ShownText(), row.shown) << row.text;
}

TEST(TextLayout, AutoSizeTakesTheLargestSizeThatFits) {
  const TextStyle style{.fontSize = 36, .autoSize = true, .minFontSize = 12};
  const float width = Width("Leaderboard");
  EXPECT_EQ(Lay("Leaderboard", style, {width, 100}).FontSize(), 36);
  const TextLayout halved = Lay("Leaderboard", style, {width / 2, 100});
  // Half the width calls for half of 36; the tolerance allows for a search that stops near the
  // exact size.
  EXPECT_NEAR(halved.FontSize(), 18, 0.25f);
  EXPECT_EQ(halved.LineCount(), 1);
  EXPECT_TRUE(halved.Fits());
  const TextLayout hopeless = Lay("Leaderboard", style, {20, 20});
  // Sizing stops at the minimum even when the text is still too large, and Fits reports that.
  EXPECT_FLOAT_EQ(hopeless.FontSize(), 12);
  EXPECT_FALSE(hopeless.Fits());
}

TEST(TextLayout, TagsNestAndAnythingElseIsText) {
  std::vector<StyledCharacter> text;
  ReadStyledText("<color=red>a<color=#00FF0080><b>b</b></color>c</color><size=22.5><i>d</i></size>", true, text);
  ASSERT_EQ(text.size(), 4u);
  EXPECT_EQ(text[1].color, Color::Parse("#00FF0080"));
  EXPECT_TRUE(text[1].bold);
  // Closing the inner colour returns to the red around it, not to no colour.
  EXPECT_EQ(text[2].color, Color::Rgb(0xFF0000));
  EXPECT_FALSE(text[2].bold);
  EXPECT_TRUE(!text[3].color && text[3].italic && text[3].size == 22.5f);

  // Tags that are unknown, unopened or hold an unusable value are shown as typed.
  for (const char* plain : {"a < b > c", "<3", "</b>", "<color=nothing>", "<size=-1>", "<size=nan>"}) {
    EXPECT_EQ(Lay(plain).ShownText(), plain);
  }
  EXPECT_EQ(Lay("<b>x</b>", {.richText = false}).ShownText(), "<b>x</b>");
}

TEST(TextLayout, PairsAreKernedButLigaturesKeepTheirRoom) {
  EXPECT_LT(Width("AV"), Width("A") + Width("V") - 1);
  // The arrow may be drawn as one glyph but must take about the room of its two characters.
  EXPECT_NEAR(Width("->"), Width("-") + Width(">"), 3);
}

TEST(TextLayout, CaretsAndOffsetsAgree) {
  const TextLayout layout = Lay("añb\ncd ", {}, {300, 200});
  // Offsets are bytes. ñ fills bytes 1 and 2, so 2 is no caret position and is left out; 8 is the
  // end of the text.
  for (const size_t offset : {0, 1, 3, 4, 5, 6, 7, 8})
    EXPECT_EQ(layout.OffsetAt(layout.CaretAt(offset).Center()), offset);
  // Offset 5 starts the second line, and y grows upwards.
  EXPECT_LT(layout.CaretAt(5).min.y, layout.CaretAt(4).min.y);
}

}  // namespace
}  // namespace tessaly
