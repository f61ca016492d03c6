/*
 * Measures and resizes sprites, and turns positions into text and back. The setters multiply the
 * present scale or size by wanted over measured extent, so scaling inherited from parents is
 * already accounted for.
 */
#include "core/util/vel_helpers.h"

#include "platform/base/text.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/sprite_renderer.h"

namespace tessaly::core::VelHelpers {
namespace {

// Kept against a plainly wrong result: a sprite of no size would get a scale of no number.
float GrowthFactor(float from, float to) { return from > 0 ? to / from : 1; }

Vec2 SizeOf(const SpriteRenderer& renderer) {
  return renderer.drawMode == DrawMode::Sliced ? renderer.size * renderer.GetNode().place.scale
                                               : renderer.Bounds().Size();
}

}  // namespace

// A sprite 2 wide at scale 1.5, asked to be 3 wide, grows by 3 / 2 to scale 2.25.
void SetSizeX(SpriteRenderer& renderer, float width) {
  renderer.GetNode().place.scale.x *= GrowthFactor(renderer.Bounds().Width(), width);
}

void SetSizeY(SpriteRenderer& renderer, float height) {
  // A reference, so the multiplication below writes straight into the node's scale or the
  // renderer's size.
  Vec2& extent = renderer.drawMode == DrawMode::Simple ? renderer.GetNode().place.scale : renderer.size;
  extent.y *= GrowthFactor(renderer.Bounds().Height(), height);
}

float GetSizeX(const SpriteRenderer& renderer) { return SizeOf(renderer).x; }
float GetSizeY(const SpriteRenderer& renderer) { return SizeOf(renderer).y; }

Rect GetViewMinMax(const Camera& camera) { return camera.VisibleRect(); }

std::string Vector3ToString(Vec2 position) { return FloatText(position.x) + ":" + FloatText(position.y) + ":0"; }

Vec2 StringToVector3(std::string_view text) {
  std::vector<std::string> parts = Split(text, ':');
  // Guarantees two parts for the reads below and drops z: "1.5:2:0" gives (1.5, 2), and "7" gives
  // (7, 0).
  parts.resize(2);
  return {ParseFloat(parts[0]).value_or(0), ParseFloat(parts[1]).value_or(0)};
}

}  // namespace tessaly::core::VelHelpers
