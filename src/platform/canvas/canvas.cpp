/*
 * Scales the design to the screen and draws the canvas's subtree. Scale and projection come from
 * the outermost canvas, so nested ones share its units, while each canvas is rendered with its own
 * list of items.
 */
#include "platform/canvas/canvas.h"

#include <cmath>

#include "platform/canvas/pointer/pointer_router.h"
#include "platform/host/screen.h"

namespace tessaly {

REGISTER_CLASS(Canvas);

void Canvas::Reflect(Type<Canvas>& type) {
  type.Field("depth", &Canvas::depth)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingLayer", &Canvas::sortingLayer);
}

Ref<Canvas> Canvas::Of(const Node& node) { return node.GetInParents<Canvas>(); }

const Canvas& Canvas::Root() const {
  // The search starts at the parent, because Of would find this canvas on its own node.
  const Node* parent = GetNode().Parent();
  const Ref<Canvas> outer = parent ? Of(*parent) : nullptr;
  return outer ? outer->Root() : *this;
}

float Canvas::ScaleFactor() const {
  const Canvas& root = Root();
  const Vec2 ratio = Screen::Size() / root.referenceResolution;
  // Blends the two ratios by powers. A screen of 2160 by 1920 against 1080 by 1920 has ratios 2
  // and 1: the scale is 2 at 0, about 1.41 at 0.5 and 1 at 1.
  return ratio.x * std::pow(ratio.y / ratio.x, Clamp01(root.matchWidthOrHeight));
}

void Canvas::FitToScreen() {
  // A nested canvas keeps the size its layout gave it.
  if (&Root() == this) GetNode().SetSize(Screen::Size() / ScaleFactor());
}

void Canvas::OnCreated() {
  Engine::Use<PointerRouter>();
  FitToScreen();
}

Affine Canvas::Projection() const {
  const Node& root = Root().GetNode();
  const Vec2 center = root.ToWorld().Point(root.LocalRect().Center());
  const float scale = ScaleFactor();
  // Scaling comes before the move, so the root's centre lands on the screen's centre.
  return Affine::From(Screen::Size() / 2.0f - center * scale, 0, Vec2(scale));
}

float Canvas::SortingDepth() const {
  constexpr float kLayerDepth = 100'000;
  return depth + (sortingLayer == "UIOverlay" ? kLayerDepth : sortingLayer == "Background" ? -kLayerDepth : 0);
}

void Canvas::Render(DrawList& list, const Affine& screenToPixels) {
  const Node* parent = GetNode().Parent();
  DrawState above;
  // Only the alpha gathered here is passed on, so a nested canvas fades with the groups above it.
  for (const Node* at = parent; at; at = at->Parent()) ApplyVisuals(*at, above);
  // Read from right to left: parent space to world, to screen, to pixels.
  const Affine toPixels = screenToPixels * Projection() * (parent ? parent->ToWorld() : Affine());
  Collect(GetNode(), {toPixels, parent ? parent->LocalRect() : Rect(), list.Viewport(), above.alpha}, this);
  DrawItems(list);
}

}  // namespace tessaly
