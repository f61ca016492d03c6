#include "platform/graphics/view.h"

#include <algorithm>

namespace tessaly {
namespace {

std::vector<Ref<View>> enabledViews;

}  // namespace

void View::OnEnabled() {
  std::erase_if(enabledViews, [this](const Ref<View>& view) { return !view || view == this; });
  enabledViews.emplace_back(this);
}

void View::Sorted(std::vector<View*>& views) {
  views.clear();
  for (const Ref<View>& view : enabledViews) {
    if (!view || !view->IsActiveAndEnabled()) continue;
    views.insert(std::ranges::upper_bound(views, view->SortingDepth(), {}, &View::SortingDepth), view.Get());
  }
}

void View::ApplyVisuals(const Node& node, DrawState& state) {
  for (const auto& component : node.Components()) {
    const auto* visual = dynamic_cast<const Visual*>(component.get());
    if (visual && visual->IsEnabled()) visual->Affect(state);
  }
}

void View::Collect(const Node& node, DrawState state, const View* canvas) {
  if (!node.IsActive()) return;
  state.toPixels = state.toPixels * node.place.ToParent(state.rect);
  state.rect = node.place.RectIn(state.rect);
  if (node.layer != 0) state.layer = node.layer;
  const size_t first = items.size();
  for (const auto& component : node.Components()) {
    auto* visual = dynamic_cast<Visual*>(component.get());
    if (!visual || !visual->IsEnabled()) continue;
    visual->Affect(state);
    items.push_back({visual, {}, items.size()});
  }
  if (state.canvas != canvas || state.alpha <= 0 || state.clip.Empty()) return items.resize(first);
  for (size_t index = first; index < items.size(); ++index) items[index].state = state;
  for (int index = 0; index < node.ChildCount(); ++index) Collect(node.Child(index), state, canvas);
}

void View::DrawItems(DrawList& list) {
  for (const Item& item : items) {
    list.SetClip(item.state.clip);
    list.SetBlend(Blend::Normal);
    Guarded("drawing", [&] { item.visual->Draw(list, item.state); });
  }
  items.clear();
}

}  // namespace tessaly
