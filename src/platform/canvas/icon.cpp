/*
 * Looks icons up by name once, when they are set, and draws the stored character as a glyph in a
 * centred square.
 */
#include "platform/canvas/icon.h"

#include <algorithm>

#include "platform/base/error.h"

namespace tessaly {

IconName IconName::FromText(std::string_view name) {
  // An empty name leaves the character at 0, which `Draw` skips.
  if (name.empty()) return {};
  const std::optional<char32_t> character = Font::FindIcon(name);
  if (!character) throw Error("There is no icon \"{}\"", name);
  return {std::string(name), *character};
}

REGISTER_CLASS(Icon);

void Icon::Reflect(Type<Icon>& type) { type.Base<Graphic>().Field("icon", &Icon::icon).Field("size", &Icon::size); }

void Icon::Draw(DrawList& list, const DrawState& state) {
  const Rect& rect = state.rect;
  // With a size of 0, a rectangle of 30 by 20 gives a square of 20.
  const Rect box = Rect::Around(rect.Center(), Vec2(size > 0 ? size : std::min(rect.Width(), rect.Height())));
  const Color ink = ShownColor(state);
  if (icon.character == 0 || ink.a <= 0 || !state.Shows(box)) return;
  DrawGlyph(list, state.toPixels, Font::Icons(), icon.character, box.min, box.Width(), ToPixel(ink),
            motion.See(state.toPixels));
}

}  // namespace tessaly
