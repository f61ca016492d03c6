// Fades, disables or lets pointers through a whole subtree.
#pragma once

#include "platform/graphics/visual.h"

namespace tessaly {

class CanvasGroup : public Visual {
 public:
  static void Reflect(Type<CanvasGroup>& type);

  void Affect(DrawState& state) const override { state.alpha *= Clamp01(alpha); }

  float alpha = 1;
  bool interactable = true;  ///< When off, the controls below still stop pointers but do not answer them.
  bool blocksInput = true;   ///< When off, pointers pass through. Alpha has no say in this.
};

}  // namespace tessaly
