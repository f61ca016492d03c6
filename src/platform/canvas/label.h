// Text in a node's rectangle. The fields of `TextStyle` are its own, and may be changed at any time.
#pragma once

#include <string>

#include "platform/canvas/graphic.h"
#include "platform/graphics/text/text_layout.h"

namespace tessaly {

class Label : public Graphic, public TextStyle {
 public:
  static void Reflect(Type<Label>& type);

  const std::string& Text() const { return text; }
  void SetText(std::string_view value) { text = value; }

  /// Of the longest line when nothing wraps, and of all lines at a width; both at the full font size.
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;
  /// At the node's present width.
  float PreferredHeight() const;

  /// The text as it is shown now.
  const TextLayout& Layout() const;
  /// The caret before a byte offset of the text, and the offset nearest to a point; both in the node's space.
  Rect CaretAt(size_t offset) const;
  size_t OffsetAt(Vec2 point) const;

  void Draw(DrawList& list, const DrawState& state) override;

  bool upperCase = false;  ///< Shows the text in capitals; not for a text with tags.
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset = {0, -3};

 private:
  /// A layout with what it was made from.
  struct Cached {
    TextLayout layout;
    std::string text;
    TextStyle style;
    Vec2 box{-1};
    bool upperCase = false;
  };

  const TextLayout& Refreshed(Cached& cached, Vec2 box, bool fitted) const;
  Vec2 TopLeft() const;

  std::string text;
  mutable Cached shown, unwrapped, wrapped;
  MotionWatch motion;
};

}  // namespace tessaly
