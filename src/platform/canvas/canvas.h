// The root of a user interface. It sizes its node to the screen and draws its descendants in the order of the tree, so
// a later sibling covers an earlier one. World units are design units, and the node's position is the screen's centre.
#pragma once

#include <string>

#include "platform/graphics/view.h"

namespace tessaly {

/// A canvas inside another is laid out as an ordinary node but drawn at its own depth, free of the masks above it.
class Canvas : public View {
 public:
  static void Reflect(Type<Canvas>& type);

  /// The nearest canvas at or above a node, enabled or not.
  static Ref<Canvas> Of(const Node& node);

  /// The outermost canvas above this one, or this one.
  const Canvas& Root() const;
  /// Logical screen pixels to one canvas unit.
  float ScaleFactor() const;
  /// Sizes the node to the screen. It happens by itself on creation and in every frame.
  void FitToScreen();

  Affine Projection() const override;
  float SortingDepth() const override;
  void Affect(DrawState& state) const override { state.canvas = this; }
  void Render(DrawList& list, const Affine& screenToPixels) override;

  Vec2 referenceResolution = {1080, 1920};
  /// When the screen has another shape: 0 keeps the reference width, 1 the reference height.
  float matchWidthOrHeight = 0;
  /// "Background" lies under and "UIOverlay" over every other layer, whatever the depths.
  std::string sortingLayer = "Default";

 private:
  void OnCreated() override;
  void OnFrame() override { FitToScreen(); }
};

}  // namespace tessaly
