// A control that reports taps. Its node, or one below, needs a graphic that blocks input.
#pragma once

#include "platform/canvas/controls/control.h"

namespace tessaly {

class Button : public Control {
 public:
  static void Reflect(Type<Button>& type);

  WiredEvent<> onClick;

 private:
  void OnClick(const Pointer&) override { onClick.Raise(); }
};

}  // namespace tessaly
