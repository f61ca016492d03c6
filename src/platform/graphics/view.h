// What cameras and canvases have in common: each shows a part of the world on the whole screen, and all are drawn in
// one order of depth.
#pragma once

#include <vector>

#include "platform/graphics/visual.h"

namespace tessaly {

class View : public Visual {
 public:
  /// Replaces `views` with those that draw now, from back to front. Equal depths keep the order of enabling.
  static void Sorted(std::vector<View*>& views);

  /// Makes the pictures of a subtree, inactive parts too, at the sizes at which they will be seen, so that an effect
  /// which first shows in the middle of play draws no art then. An animation scales the node by `low` to `high`;
  /// `others` are sprites that may replace those of its images. Sizes follow the pixels of the last frame drawn.
  static void Prepare(const Node& node, float low, float high, std::span<const std::shared_ptr<Sprite>> others = {});
  /// For the renderer: how the frame's logical screen points map to its real pixels.
  static void SetScreenToPixels(const Affine& screenToPixels);

  /// Screen points are in logical pixels from the bottom left.
  Vec2 WorldToScreen(Vec2 point) const { return Projection().Point(point); }
  Vec2 ScreenToWorld(Vec2 point) const { return Projection().Inverse().Point(point); }

  /// From the world to the screen.
  virtual Affine Projection() const = 0;
  virtual float SortingDepth() const { return depth; }
  virtual void Render(DrawList& list, const Affine& screenToPixels) = 0;

  float depth = 0;  ///< Higher is drawn over lower.

 protected:
  struct Item {
    Visual* visual;
    DrawState state;
    size_t sequence;
  };

  void OnEnabled() override;

  /// Applies a node's enabled visuals to `state`.
  static void ApplyVisuals(const Node& node, DrawState& state);
  /// Appends to `items` the visuals of an active subtree that belong to `canvas`, in the order of the tree. `state` is
  /// that of the node's parent.
  void Collect(const Node& node, DrawState state, const View* canvas);
  /// Draws `items` and empties it.
  void DrawItems(DrawList& list);

  std::vector<Item> items;
};

}  // namespace tessaly
