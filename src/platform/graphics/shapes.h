// Rectangles, pills, circles, rings and glows as triangles. Edges are smoothed by a fringe one pixel wide, so shapes
// are sharp at every size and need no art.
#pragma once

#include "platform/graphics/draw_list.h"

namespace tessaly {

/// Which way a colour runs: left to right, top to bottom, top left to bottom right, or from the centre outwards.
NAMED_ENUM(Gradient, None, Horizontal, Vertical, Diagonal, Radial);

/// What a shape is filled with.
struct Paint {
  Color color;
  Gradient gradient = Gradient::None;
  Color endColor = {};
  Texture* texture = nullptr;
  Vec2 uvTopLeft = {0, 0};
  Vec2 uvBottomRight = {1, 1};

  /// The colour at a place in the shape, from (0, 0) at the bottom left to (1, 1).
  Color At(Vec2 place) const;
};

struct RoundedRect {
  Rect rect;
  float radius = 0;     ///< Of the corners. Half the shorter side or more makes a pill or a circle.
  float thickness = 0;  ///< Above 0, only a band this wide inside the edge is drawn.
  float softness = 0;   ///< The edge fades over this distance to either side.
};

void DrawShape(DrawList& list, const Affine& toPixels, const RoundedRect& shape, const Paint& paint);

/// A quad with hard edges: the cheapest way to show a texture.
void DrawQuad(DrawList& list, const Affine& toPixels, const Rect& rect, const Paint& paint);

}  // namespace tessaly
