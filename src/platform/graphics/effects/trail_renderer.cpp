/*
 * Records where the node has been as points in world space and draws a ribbon through them that
 * changes width and fades with their age. OnLateFrame drops expired points from the front and adds
 * new ones at the back, so the list runs from old to new. Draw needs two points to show anything.
 */
#include "platform/graphics/effects/trail_renderer.h"

#include <array>

namespace tessaly {

REGISTER_CLASS(TrailRenderer);

void TrailRenderer::Reflect(Type<TrailRenderer>& type) {
  type.Field("seconds", &TrailRenderer::seconds)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("color", &TrailRenderer::color)
      .Field("order", &TrailRenderer::order);
}

void TrailRenderer::OnLateFrame() {
  for (Point& point : points) point.age += Time::Delta();
  std::erase_if(points, [this](const Point& point) { return point.age >= seconds; });
  const Vec2 position = GetNode().WorldPosition();
  // The least distance keeps neighbours apart, since Draw divides by the length between them.
  // While the node rests, the ribbon runs out.
  if (points.empty() || Length(position - points.back().position) > 0.001f) points.push_back({position, 0});
}

void TrailRenderer::Draw(DrawList& list, const DrawState& state) {
  const Affine worldToPixels = state.toPixels * GetNode().ToWorld().Inverse();
  const auto edgesAt = [&](size_t index) {
    // The first point has none before it and takes its direction from the way to the second.
    const size_t ahead = index == 0 ? 1 : index;
    const Vec2 way = points[ahead].position - points[ahead - 1].position;
    const float faded = InverseLerp(0, seconds, points[index].age);
    const Vec2 side = Vec2(-way.y, way.x) * (Lerp(startWidth, endWidth, faded) / 2 / Length(way));
    const Pixel ink = ToPixel(color.WithAlpha(color.a * (1 - faded) * state.alpha));
    const Vec2 middle = points[index].position;
    return std::array<Vertex, 2>{
        {{worldToPixels.Point(middle + side), ink}, {worldToPixels.Point(middle - side), ink}}};
  };
  list.Use(nullptr);
  for (size_t index = 1; index < points.size(); ++index) {
    const auto behind = edgesAt(index - 1), ahead = edgesAt(index);
    list.Quad(behind[0], behind[1], ahead[1], ahead[0]);
  }
}

}  // namespace tessaly
