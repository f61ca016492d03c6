#include "gameplay/tiles/numeric_sprite.h"

#include <algorithm>

#include "platform/graphics/view.h"

namespace tessaly::gameplay {

REGISTER_CLASS(NumericSprite);

void NumericSprite::Reflect(Type<NumericSprite>& type) {
  type.Field("spriteObjects", &NumericSprite::spriteObjects).Field("sprites", &NumericSprite::sprites);
}

void NumericSprite::SetText(std::string text) {
  currentText = std::move(text);
  RefreshUI();
}

void NumericSprite::RefreshUI() {
  if (currentText.empty()) return;
  for (size_t i = 0; i < spriteObjects.size(); ++i) {
    Image& slot = *spriteObjects[i];
    if (i >= currentText.size()) {
      slot.GetNode().SetActive(false);
      continue;
    }
    const auto glyph =
        std::ranges::find_if(sprites, [&](const auto& s) { return s->name.starts_with(currentText[i]); });
    if (glyph == sprites.end()) continue;
    slot.sprite = *glyph;
    slot.GetNode().SetActive(true);
  }
}

void NumericSprite::PrepareArt() const {
  for (size_t i = 0; i < spriteObjects.size() && i < currentText.size(); ++i) {
    View::Prepare(spriteObjects[i]->GetNode(), 1, 1);
  }
}

void NumericSprite::SetColor(Color color) {
  for (const Ref<Image>& slot : spriteObjects) {
    if (slot->GetNode().IsActive()) slot->color = color;
  }
}

}  // namespace tessaly::gameplay
