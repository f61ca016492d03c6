/*
 * Draws a short text by giving one sprite to each image slot in a fixed row. SetText keeps the
 * text and RefreshUI looks up its characters in a glyph table shared by all instances. Characters
 * beyond the last slot are not drawn.
 */
#include "gameplay/tiles/numeric_sprite.h"

#include "platform/graphics/view.h"

namespace tessaly::gameplay {

REGISTER_CLASS(NumericSprite);

void NumericSprite::Reflect(Type<NumericSprite>& type) {
  type.Field("spriteObjects", &NumericSprite::spriteObjects).Field("sprites", &NumericSprite::sprites);
}

void NumericSprite::OnCreated() {
  // Once the shared table exists, the sprites of later instances are not read.
  if (spriteByName) return;
  spriteByName.emplace().reserve(15);
  Log::Info("Initializing sprite objects");
  for (const std::shared_ptr<Sprite>& glyph : sprites) {
    // The check protects front() from an empty name. If two names begin with the same character,
    // the first sprite stays.
    if (!glyph->name.empty()) spriteByName->try_emplace(glyph->name.front(), glyph);
  }
}

void NumericSprite::SetText(std::string text) {
  currentText = std::move(text);
  RefreshUI();
}

void NumericSprite::RefreshUI() {
  if (currentText.empty()) return;
  for (size_t i = 0; i < spriteObjects.size(); ++i) {
    Image& slot = *spriteObjects[i];
    // With "+3" in four slots, the last two are hidden.
    if (i >= currentText.size()) {
      slot.GetNode().SetActive(false);
      continue;
    }
    // Before the first of these has woken there are no glyphs at all.
    if (!spriteByName) continue;
    const auto glyph = spriteByName->find(currentText[i]);
    if (glyph == spriteByName->end()) continue;
    slot.sprite = glyph->second;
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
