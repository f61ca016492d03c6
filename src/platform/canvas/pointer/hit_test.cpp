/*
 * Finds the node under a screen point, and tells how much of a node the screen and its masks leave
 * in sight. `HitTest` takes the canvases from the top one down and descends through each with the
 * point converted to every node's own space. The visibility functions go the other way, from a
 * node up to its canvas, gathering masks. `VisibilityWatch` turns their answer into events.
 */
#include "platform/canvas/pointer/hit_test.h"

#include <ranges>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_mask.h"
#include "platform/gui/gui.h"
#include "platform/host/screen.h"

namespace tessaly {
namespace {

template <class T>
const T* Enabled(const Node& node) {
  const T* component = node.TryGet<T>();
  return component && component->IsEnabled() ? component : nullptr;
}

// The flag is a member pointer, so one walk serves both `blocksInput` and `interactable`. Disabled
// groups have no say.
bool AllGroups(const Node& node, bool CanvasGroup::*flag) {
  for (const Node* at = &node; at; at = at->Parent()) {
    if (const auto* group = Enabled<CanvasGroup>(*at); group && !(group->*flag)) return false;
  }
  return true;
}

bool HasBlockingGraphic(const Node& node) {
  for (const auto& component : node.Components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic && graphic->IsEnabled() && graphic->blocksInput) return true;
  }
  return false;
}

/// `point` and `rect` are in the node's own space.
Node* Hit(Node& node, const Rect& rect, Vec2 point) {
  // A scale of zero has no inverse, so the point could not be converted for anything below.
  if (node.place.scale.x == 0 || node.place.scale.y == 0) return nullptr;
  if (const auto* group = Enabled<CanvasGroup>(node); group && !group->blocksInput) return nullptr;
  // A mask cuts off its whole subtree. Without one, a child is found even where it reaches outside
  // its parent's rectangle.
  if (const auto* mask = Enabled<RectMask>(node); mask && !mask->LocalRect().Contains(point)) return nullptr;
  // Later siblings lie on top, and children over their parent, so the search runs backwards and
  // tests the node itself last.
  for (int index = node.ChildCount(); index-- > 0;) {
    Node& child = node.Child(index);
    // A nested canvas is a view of its own and is searched by `HitTest` in its own turn.
    if (!child.IsActive() || Enabled<Canvas>(child)) continue;
    const Vec2 local = child.place.ToParent(rect).Inverse().Point(point);
    if (Node* found = Hit(child, child.place.RectIn(rect), local)) return found;
  }
  return rect.Contains(point) && HasBlockingGraphic(node) ? &node : nullptr;
}

}  // namespace

Ref<Node> HitTest(Vec2 screenPoint) {
  if (Gui::Covers(screenPoint)) return {};
  static std::vector<View*> views;
  View::Sorted(views);
  for (View* view : views | std::views::reverse) {
    Node& top = view->GetNode();
    // `Hit` sees groups from the canvas downwards; those above a nested canvas have to be checked
    // here.
    if (!dynamic_cast<Canvas*>(view) || !AllGroups(top, &CanvasGroup::blocksInput)) continue;
    const Vec2 local = top.ToWorld().Inverse().Point(view->ScreenToWorld(screenPoint));
    if (Node* found = Hit(top, top.LocalRect(), local)) return found;
  }
  return {};
}

bool GroupsAllowInteraction(const Node& node) { return AllGroups(node, &CanvasGroup::interactable); }

Rect ScreenRect(const Node& node) {
  const Ref<Canvas> canvas = Canvas::Of(node);
  return canvas ? canvas->Projection().Bounds(node.WorldRect()) : Rect{};
}

Rect ScreenClip(const Node& node) {
  Rect clip{{0, 0}, Screen::Size()};
  const Ref<Canvas> canvas = Canvas::Of(node);
  if (!canvas) return clip;
  const Affine projection = canvas->Projection();
  // The canvas's own mask still counts, but the walk ends there.
  for (const Node* at = &node; at; at = Enabled<Canvas>(*at) ? nullptr : at->Parent()) {
    if (const auto* mask = Enabled<RectMask>(*at)) {
      clip = clip.Intersection((projection * at->ToWorld()).Bounds(mask->LocalRect()));
    }
  }
  return clip;
}

bool IsOnScreen(const Node& node) {
  if (!node.IsActiveInHierarchy()) return false;
  const Rect shown = ScreenRect(node).Intersection(ScreenClip(node));
  // Both sides must be positive: a node that merely touches the edge is out of sight.
  return shown.Width() > 0 && shown.Height() > 0;
}

REGISTER_CLASS(VisibilityWatch);

void VisibilityWatch::Reflect(Type<VisibilityWatch>& type) {
  type.Field("onBecameVisible", &VisibilityWatch::onBecameVisible)
      .Field("onBecameInvisible", &VisibilityWatch::onBecameInvisible);
}

void VisibilityWatch::OnLateFrame() {
  const bool now = IsOnScreen(GetNode());
  // Raised on a change alone. `visible` starts as false, so a node that begins out of sight raises
  // nothing.
  if (std::exchange(visible, now) != now) (now ? onBecameVisible : onBecameInvisible).Raise();
}

}  // namespace tessaly
