/*
 * Draws the views in sorted order and then the debug GUI into one list, which a capture hands on
 * to the rasteriser.
 */
#include "platform/graphics/renderer.h"

#include "platform/graphics/rasterizer.h"
#include "platform/graphics/view.h"
#include "platform/gui/gui_context.h"
#include "platform/host/screen.h"

namespace tessaly {

void RenderFrame(DrawList& list, int width, int height) {
  static std::vector<View*> views;
  list.Reset(width, height);
  const Vec2 scale = Vec2(width, height) / Screen::Size();
  // Screen y points up and pixel y down: with a scale of 0.5 and a height of 540, y 1080 lands at
  // 0 and y 0 at 540.
  const Affine screenToPixels = Affine::From({0, height}, 0, {scale.x, -scale.y});
  View::SetScreenToPixels(screenToPixels);
  View::Sorted(views);
  for (View* view : views) {
    // The view before may have left a clip and a blend of its own.
    list.SetClip(list.Viewport());
    list.SetBlend(Blend::Normal);
    view->Render(list, screenToPixels);
  }
  DrawGui(list);
}

Bitmap CaptureScreen() { return CaptureScreen(RoundToInt(Screen::Size().x), RoundToInt(Screen::Size().y)); }

Bitmap CaptureScreen(int width, int height) {
  DrawList list;
  RenderFrame(list, width, height);
  return Rasterize(list);
}

}  // namespace tessaly
