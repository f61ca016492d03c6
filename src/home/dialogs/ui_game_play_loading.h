// A screen with a progress bar for the loading of a song. No code opens it yet.
#pragma once

#include "ui/host/ui_host_base.h"

namespace tessaly::home {

class UIGamePlayLoading : public ui::UIHostScreen {
 public:
  static void Reflect(Type<UIGamePlayLoading>& type);

  /// From 0 to 1.
  void SetPercent(float value) { Set(Percent, value); }
  void OnPlayGameButtonClick() {}

 private:
  float Percent = 0;
};

}  // namespace tessaly::home
