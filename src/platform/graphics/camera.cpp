/*
 * Draws the scene as one camera sees it. Projection maps the world to the screen, and Render
 * combines that with the pixel mapping, collects the visuals, drops the layers it does not see and
 * draws the rest in order. Main finds the first camera among the sorted views.
 */
#include "platform/graphics/camera.h"

#include <algorithm>

#include "platform/graphics/shapes.h"
#include "platform/host/screen.h"
#include "platform/scene/scene.h"

namespace tessaly {

REGISTER_CLASS(Camera);

void Camera::Reflect(Type<Camera>& type) {
  type.Field("depth", &Camera::depth)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("layers", &Camera::layers)
      .Field("hiddenLayers", &Camera::hiddenLayers)
      .Field("background", &Camera::background);
}

Ref<Camera> Camera::Main() {
  static std::vector<View*> views;
  Sorted(views);
  for (View* view : views) {
    if (auto* camera = dynamic_cast<Camera*>(view)) return camera;
  }
  return nullptr;
}

float Camera::Aspect() const { return Screen::Size().x / Screen::Size().y; }

// An empty `layers` admits every layer, and `hiddenLayers` wins when a layer is in both.
bool Camera::Sees(int layer) const {
  return (layers.empty() || std::ranges::count(layers, layer) > 0) && std::ranges::count(hiddenLayers, layer) == 0;
}

Rect Camera::VisibleRect() const {
  return Rect::Around(GetNode().WorldPosition(), Vec2(Aspect(), 1) * (2 * orthographicSize));
}

Affine Camera::Projection() const {
  const Vec2 middle = Screen::Size() / 2.0f;
  // `orthographicSize` is half the visible height. With a screen 1080 high and a size of 5, one
  // world unit covers 540 / 5 = 108 screen units, and the camera's node lands in the middle.
  const float scale = middle.y / orthographicSize;
  return Affine::From(middle - GetNode().WorldPosition() * scale, 0, Vec2(scale));
}

void Camera::Render(DrawList& list, const Affine& screenToPixels) {
  const DrawState world{screenToPixels * Projection(), {}, list.Viewport()};
  // A background with alpha 0 adds no quad, so what was drawn before stays visible.
  if (background.a > 0) DrawQuad(list, world.toPixels, VisibleRect(), {background});
  Collect(Scene::Root(), world, nullptr);
  std::erase_if(items, [this](const Item& item) { return !Sees(item.state.layer); });
  // Visuals of equal order fall back to their sequence, which the sort alone would not preserve,
  // as it is not stable.
  const auto rank = [](const Item& item) { return std::pair(item.visual->order, item.sequence); };
  if (!std::ranges::is_sorted(items, {}, rank)) std::ranges::sort(items, {}, rank);
  DrawItems(list);
}

}  // namespace tessaly
