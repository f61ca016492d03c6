// An orthographic camera. It looks at its node's position and draws every visual that is under no canvas: sprites,
// particles, and images and labels too.
#pragma once

#include "platform/graphics/view.h"

namespace tessaly {

class Camera : public View {
 public:
  static void Reflect(Type<Camera>& type);

  /// The enabled camera of the lowest depth.
  static Ref<Camera> Main();

  /// Width over height.
  float Aspect() const;
  bool Sees(int layer) const;
  /// What it sees of the world.
  Rect VisibleRect() const;

  Affine Projection() const override;
  void Render(DrawList& list, const Affine& screenToPixels) override;

  float orthographicSize = 960;  ///< Half the height of the view, in world units.
  std::vector<int> layers;       ///< The only layers that it sees; with none it sees all.
  std::vector<int> hiddenLayers;
  Color background = Color::Clear();
};

}  // namespace tessaly
