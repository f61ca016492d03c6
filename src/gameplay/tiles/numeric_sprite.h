// A short text, such as the "+3" of a hold tile, drawn with one sprite for each character.
#pragma once

#include <optional>
#include <unordered_map>

#include "platform/canvas/image.h"

namespace tessaly::gameplay {

class NumericSprite : public Component {
 public:
  static void Reflect(Type<NumericSprite>& type);

  const std::string& Text() const { return currentText; }
  void SetText(std::string text);
  /// An empty text changes nothing, and a character without a glyph leaves its slot as it was.
  void RefreshUI();
  /// Makes the art of the characters shown now ahead, for a text that appears later.
  void PrepareArt() const;

  Color GetColor() const { return spriteObjects.empty() ? Color::White() : spriteObjects.front()->color; }
  /// Of the slots in use.
  void SetColor(Color color);

 private:
  void OnCreated() override;

  /// From left to right.
  std::vector<Ref<Image>> spriteObjects;
  /// The name of each begins with its character.
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::string currentText;
  /// The glyph of each character, made by the first of these to wake and used by all of them.
  static inline std::optional<std::unordered_map<char, std::shared_ptr<Sprite>>> spriteByName;
};

}  // namespace tessaly::gameplay
