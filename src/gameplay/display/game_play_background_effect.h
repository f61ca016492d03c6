// The picture behind the tiles, which dissolves into another at the first star and at the first crown.
#pragma once

#include "platform/canvas/image.h"

namespace tessaly::gameplay {

class GamePlayBackgroundEffect : public Component {
 public:
  static void Reflect(Type<GamePlayBackgroundEffect>& type);

  /// Shows a picture at once.
  void Init(int index);
  void ChangeBackground(int index, float fadeSeconds);
  void ChangeBackgroundByStar(int star);
  /// Keeps the picture's colour.
  static void SetAlphaSpriteRenderer(Image& renderer, float alpha) { renderer.SetAlpha(alpha); }

 private:
  /// The second lies over the first, and holds the old picture while it fades.
  Ref<Image> MainBackground, FadeBackground;
  std::vector<std::shared_ptr<Sprite>> BackgroundSprites;
};

}  // namespace tessaly::gameplay
