// The decorations of the result screen's stars.
#pragma once

#include "platform/scene/component.h"

namespace tessaly::progression {

/// A glint that swells, turns and fades again and again, after random pauses.
class starEffect : public Component {
 public:
  static void Reflect(Type<starEffect>& type);

 private:
  void OnEnabled() override { Glint(); }
  void OnDisabled() override;
  void Glint();

  float duration = 0.5f;  ///< Seconds of swelling, and again of fading.
  float scaleTo = 1.5f;
};

/// Marks the node that holds the stars.
class StarCrownBar : public Component {};

}  // namespace tessaly::progression
