// A fading ribbon along the way that a node has just come.
#pragma once

#include <vector>

#include "platform/graphics/visual.h"

namespace tessaly {

class TrailRenderer : public Visual {
 public:
  static void Reflect(Type<TrailRenderer>& type);

  void Draw(DrawList& list, const DrawState& state) override;

  float seconds = 0.3f;   ///< How long a part of the ribbon lasts.
  float startWidth = 24;  ///< At the node, in world units.
  float endWidth = 0;
  Color color;

 private:
  struct Point {
    Vec2 position;  ///< In the world.
    float age;
  };

  void OnDisabled() override { points.clear(); }
  void OnLateFrame() override;

  std::vector<Point> points;  ///< The oldest first.
};

}  // namespace tessaly
