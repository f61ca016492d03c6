// Turns its node for as long as it is active, also while game time stands still.
#pragma once

#include "platform/scene/component.h"

namespace tessaly {

class Spinner : public Component {
 public:
  static void Reflect(Type<Spinner>& type);

  float turnsPerSecond = 1;  ///< Clockwise.

 private:
  void OnFrame() override;
};

}  // namespace tessaly
