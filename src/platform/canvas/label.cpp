/*
 * Shows text in a node's rectangle and answers how large it would like to be. Measuring, caret
 * lookup and drawing all go through `Refreshed`, which compares a cache with the label's present
 * fields and rebuilds it on a difference, so setters need not mark anything. Separate caches for
 * the shown, unwrapped and wrapped layouts keep measuring from undoing the layout on screen.
 */
#include "platform/canvas/label.h"

#include <algorithm>

#include "platform/base/text.h"

namespace tessaly {

REGISTER_CLASS(Label);

void Label::Reflect(Type<Label>& type) {
  type.Base<Graphic>()
      .Field("text", &Label::text)
      .Field("weight", &Label::weight)
      .Field("fontSize", &Label::fontSize)
      .Field("align", &Label::align)
      .Field("verticalAlign", &Label::verticalAlign)
      .Field("wrap", &Label::wrap)
      .Field("ellipsis", &Label::ellipsis)
      .Field("autoSize", &Label::autoSize)
      .Field("minFontSize", &Label::minFontSize)
      .Field("richText", &Label::richText)
      .Field("italic", &Label::italic)
      .Field("lineSpacing", &Label::lineSpacing)
      .Field("letterSpacing", &Label::letterSpacing)
      .Field("upperCase", &Label::upperCase)
      .Field("shadowColor", &Label::shadowColor)
      .Field("shadowOffset", &Label::shadowOffset);
}

const TextLayout& Label::Refreshed(Cached& cached, Vec2 box, bool fitted) const {
  TextStyle style = *this;
  // Measuring must give the size at the full `fontSize`, so shrinking and cutting off are disabled
  // in the copy.
  if (!fitted) style.autoSize = style.ellipsis = false;
  // A new cache has a box of -1, so even a box of zero is built at first use.
  if (cached.box != box || cached.style != style || cached.upperCase != upperCase || cached.text != text) {
    cached.layout.Build(upperCase ? std::string_view(ToUpper(text)) : text, style, box);
    cached.text = text;
    cached.style = style;
    cached.box = box;
    cached.upperCase = upperCase;
  }
  return cached.layout;
}

const TextLayout& Label::Layout() const { return Refreshed(shown, GetNode().LocalRect().Size(), true); }

float Label::PreferredWidth() const { return Refreshed(unwrapped, {0, 0}, false).Size().x; }

float Label::PreferredHeight(float width) const { return Refreshed(wrapped, {width, 0}, false).Size().y; }

float Label::PreferredHeight() const { return PreferredHeight(GetNode().LocalRect().Width()); }

// Layouts count from the top left corner, and y points up, hence (0, 1).
Vec2 Label::TopLeft() const { return GetNode().LocalRect().At({0, 1}); }

Rect Label::CaretAt(size_t offset) const {
  const Rect caret = Layout().CaretAt(offset);
  return {caret.min + TopLeft(), caret.max + TopLeft()};
}

size_t Label::OffsetAt(Vec2 point) const { return Layout().OffsetAt(point - TopLeft()); }

void Label::Draw(DrawList& list, const DrawState& state) {
  const Color ink = ShownColor(state);
  if (text.empty() || ink.a <= 0) return;
  const Rect& rect = state.rect;
  const TextLayout& layout = Refreshed(shown, rect.Size(), true);
  // Text may be larger than its rectangle: 260 by 40 in 200 by 50 overhangs by 60, which widens
  // the culling margin.
  const Vec2 overhang = layout.Size() - rect.Size();
  if (!state.Shows(rect, std::max({overhang.x, overhang.y, 0.0f}) + fontSize)) return;

  const TextMotion mode = motion.See(state.toPixels);
  const auto at = [&](Vec2 offset) { return state.toPixels * Affine{.origin = rect.At({0, 1}) + offset}; };
  // Drawn first to lie beneath the text, and faded with it: alpha 0.5 under ink of 0.5 gives 0.25.
  if (shadowColor.a > 0) {
    layout.Draw(list, at(shadowOffset), shadowColor.WithAlpha(shadowColor.a * ink.a), mode, true);
  }
  layout.Draw(list, at({0, 0}), ink, mode);
}

}  // namespace tessaly
