/*
 * Keeps the list of enabled views, walks node trees and passes drawing state down them. Collect
 * gathers the visuals that belong to one canvas, or to none, each with its final state, and
 * DrawItems then draws and drops them. Prepare follows the same transforms down to one node,
 * without drawing, so that the visuals below can make their pictures at the right size.
 */
#include "platform/graphics/view.h"

#include <algorithm>
#include <optional>

#include "platform/graphics/camera.h"
#include "platform/host/screen.h"

namespace tessaly {
namespace {

std::vector<Ref<View>> enabledViews;
std::optional<Affine> lastScreenToPixels;

/// Moves `state` from a node's parent into the node.
void Enter(const Node& node, DrawState& state) {
  // Must come first, as it needs the parent's rectangle, which the next line replaces.
  state.toPixels = state.toPixels * node.place.ToParent(state.rect);
  state.rect = node.place.RectIn(state.rect);
}

void PrepareTree(const Node& node, DrawState state, float low, float high,
                 std::span<const std::shared_ptr<Sprite>> others) {
  Enter(node, state);
  for (const auto& component : node.Components()) {
    if (const auto* visual = Visual::Of(*component)) visual->Prepare(state, low, high, others);
  }
  for (int index = 0; index < node.ChildCount(); ++index) PrepareTree(node.Child(index), state, low, high, others);
}

}  // namespace

void View::OnEnabled() {
  // Taking the view out before adding it again puts it last and prevents doubles. Empty references
  // go too, while disabled views stay in the list and are passed over by Sorted.
  std::erase_if(enabledViews, [this](const Ref<View>& view) { return !view || view == this; });
  enabledViews.emplace_back(this);
}

void View::Sorted(std::vector<View*>& views) {
  views.clear();
  for (const Ref<View>& view : enabledViews) {
    if (!view || !view->IsActiveAndEnabled()) continue;
    // Goes in after those of equal depth: into depths 0 and 1, another 0 lands between them.
    views.insert(std::ranges::upper_bound(views, view->SortingDepth(), {}, &View::SortingDepth), view.Get());
  }
}

void View::SetScreenToPixels(const Affine& screenToPixels) { lastScreenToPixels = screenToPixels; }

void View::Prepare(const Node& node, float low, float high, std::span<const std::shared_ptr<Sprite>> others) {
  std::vector<const Node*> path;
  for (const Node* at = &node; at; at = at->Parent()) path.push_back(at);
  std::ranges::reverse(path);
  // Which view draws the node: its canvas, or else a camera that sees its layer.
  DrawState found;
  for (const Node* at : path) {
    if (at->layer != 0) found.layer = at->layer;
    ApplyVisuals(*at, found);
  }
  const View* view = found.canvas;
  if (!view) {
    std::vector<View*> views;
    Sorted(views);
    const auto sees = [&](const View* each) {
      const auto* camera = dynamic_cast<const Camera*>(each);
      return camera && camera->Sees(found.layer);
    };
    // If several cameras see the layer, the rearmost one decides the size.
    if (const auto camera = std::ranges::find_if(views, sees); camera != views.end()) view = *camera;
  }
  if (!view) return;

  const Affine screenToPixels = lastScreenToPixels.value_or(Affine::From({0, Screen::Size().y}, 0, {1, -1}));
  DrawState state;
  size_t start = 0;
  if (view == found.canvas) {
    const Node& canvasNode = view->GetNode();
    const Node* parent = canvasNode.Parent();
    // Starts from the canvas's parent, because the loop below enters the canvas node itself.
    state.toPixels = screenToPixels * view->Projection() * (parent ? parent->ToWorld() : Affine());
    state.rect = parent ? parent->LocalRect() : Rect();
    start = size_t(std::ranges::find(path, &canvasNode) - path.begin());
  } else {
    state.toPixels = screenToPixels * view->Projection();
  }
  // Stops before the last node, which PrepareTree enters.
  for (size_t index = start; index + 1 < path.size(); ++index) Enter(*path[index], state);
  PrepareTree(node, state, low, high, others);
}

void View::ApplyVisuals(const Node& node, DrawState& state) {
  for (const auto& component : node.Components()) {
    const auto* visual = Visual::Of(*component);
    if (visual && visual->IsEnabled()) visual->Affect(state);
  }
}

void View::Collect(const Node& node, DrawState state, const View* canvas) {
  if (!node.IsActive()) return;
  Enter(node, state);
  if (node.layer != 0) state.layer = node.layer;
  const size_t first = items.size();
  for (const auto& component : node.Components()) {
    auto* visual = Visual::Of(*component);
    if (!visual || !visual->IsEnabled()) continue;
    visual->Affect(state);
    items.push_back({visual, {}, items.size()});
  }
  // Decided only after all of the node's enabled visuals have changed the state. If the node
  // belongs to another canvas, or is transparent or clipped away, its items are taken back and the
  // whole subtree is skipped.
  if (state.canvas != canvas || state.alpha <= 0 || state.clip.Empty()) return items.resize(first);
  // The items get the finished state, so an earlier component is also drawn with what a later one
  // changed.
  for (size_t index = first; index < items.size(); ++index) items[index].state = state;
  for (int index = 0; index < node.ChildCount(); ++index) Collect(node.Child(index), state, canvas);
}

void View::DrawItems(DrawList& list) {
  for (const Item& item : items) {
    // Set anew for each item, so that no visual inherits the blend mode of the one before.
    list.SetClip(item.state.clip);
    list.SetBlend(Blend::Normal);
    Guarded("drawing", [&] { item.visual->Draw(list, item.state); });
  }
  items.clear();
}

}  // namespace tessaly
