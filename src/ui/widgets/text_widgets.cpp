/*
 * Copies a font component's weight onto a label when the template is created, and wraps strings in
 * rich-text colour tags.
 */
#include "ui/widgets/text_widgets.h"

namespace tessaly::ui {

REGISTER_CLASS(TextVel);
REGISTER_CLASS(UIFont);
REGISTER_CLASS(UIFontTemplate);

void UIFontTemplate::Reflect(Type<UIFontTemplate>& type) {
  type.Field("font", &UIFontTemplate::font)
      .Field("uiFont", &UIFontTemplate::uiFont)
      .Field("target", &UIFontTemplate::target);
}

void UIFontTemplate::ProcessFont() {
  const Ref<Label> label = target ? target->Get<Label>() : Get<Label>();
  if (!label || !font) return;
  // A component that is already set wins over the node's, and a found one is kept.
  if (!uiFont) uiFont = font->Get<UIFont>();
  label->weight = uiFont->font;
}

std::string StringExtension::ToColor(std::string_view input, Color color) {
  return fmt::format("<color={}>{}</color>", color.ToText(), input);
}

}  // namespace tessaly::ui
