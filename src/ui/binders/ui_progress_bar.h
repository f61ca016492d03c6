// A horizontal bar whose fill, the child "FG", follows a value from 0 to 1. A child "FGThumb" grows with it.
#pragma once

#include "platform/canvas/image.h"

namespace tessaly::ui {

class UIProgressBar : public Component {
 public:
  static void Reflect(Type<UIProgressBar>& table);

  /// The value is not clamped.
  void UpdateValue(float value);

  Ref<Node> foreground;
  /// `Filled` sets the fill amount of the foreground's image, and any other the foreground's width.
  ImageType type = ImageType::Simple;
  float maxWidth = 0;
  float CurrentValue = 0;

 private:
  void OnCreated() override;

  Ref<Node> thumb;
};

}  // namespace tessaly::ui
