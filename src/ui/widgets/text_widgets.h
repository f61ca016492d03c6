// Small helpers around labels.
#pragma once

#include "platform/canvas/label.h"

namespace tessaly::ui {

/// The game's own name for a label.
class TextVel : public Label {};

/// Names a font in one place, for any number of `UIFontTemplate`s. The game has one typeface, so a font is a weight.
class UIFont : public Component {
 public:
  static void Reflect(Type<UIFont>& type) { type.Field("font", &UIFont::font); }

  FontWeight font = FontWeight::Medium;
};

/// Gives a label the font of a `UIFont`.
class UIFontTemplate : public Component {
 public:
  static void Reflect(Type<UIFontTemplate>& type);

  void ProcessFont();

 private:
  void OnCreated() override { ProcessFont(); }

  /// The node that carries the `UIFont`.
  Ref<Node> font;
  Ref<UIFont> uiFont;
  /// The label's node; by default this one.
  Ref<Node> target;
};

namespace StringExtension {

/// Wraps a text in a rich-text colour tag.
std::string ToColor(std::string_view input, Color color);

}  // namespace StringExtension

}  // namespace tessaly::ui
