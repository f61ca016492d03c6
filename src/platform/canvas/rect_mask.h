// Shows a node and its descendants only inside the node's rectangle (its upright bounds, when it is turned).
#pragma once

#include "platform/graphics/visual.h"

namespace tessaly {

class RectMask : public Visual {
 public:
  static void Reflect(Type<RectMask>& type);

  /// The opening, in the node's space.
  Rect LocalRect() const;
  void Affect(DrawState& state) const override;

  Insets padding;  ///< Negative values widen the opening.
};

}  // namespace tessaly
