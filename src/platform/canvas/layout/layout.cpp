/*
 * Runs automatic layout, and holds the measuring and placing that fitters and groups share.
 * Controllers enlist with `LayoutPass` on creation; each layout phase then applies the enabled
 * ones from the top of the tree down. `RebuildLayout` does the same at once for one subtree. Sizes
 * are asked for upwards through `ContentWidth` and `ContentHeight`, while places are handed
 * downwards through `Place`.
 */
#include "platform/canvas/layout/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/graphic.h"
#include "platform/host/engine.h"

namespace tessaly {
namespace {

// Holds the controllers by reference, and drops those that have gone before it builds the queue.
// The queue is complete before the first `Apply`, so a controller created during the pass waits
// for the next one.
class LayoutPass : public System {
 public:
  void Run(Phase phase) override {
    if (phase != Phase::Layout) return;
    std::erase_if(controllers, [](const Ref<LayoutController>& controller) { return !controller; });
    queue.clear();
    for (const Ref<LayoutController>& controller : controllers) {
      if (controller->IsActiveAndEnabled()) queue.emplace_back(Rank(*controller), controller.Get());
    }
    std::ranges::sort(queue, {}, &Entry::first);
    for (const Entry& entry : queue) entry.second->Apply();
  }

  std::vector<Ref<LayoutController>> controllers;

 private:
  using Entry = std::pair<int, LayoutController*>;

  /// Parents come before children, and a node finds its own size before it shares it out.
  static int Rank(const LayoutController& controller) {
    // Two ranks per level leave room for both kinds: a root's fitter has 0 and its group 1, a
    // child's fitter 2 and its group 3.
    int rank = dynamic_cast<const LayoutGroup*>(&controller) ? 1 : 0;
    for (const Node* node = controller.GetNode().Parent(); node; node = node->Parent()) rank += 2;
    return rank;
  }

  std::vector<Entry> queue;
};

/// A group speaks for its node; the graphic beside it is only its background.
template <class Measure>
float MeasureContent(const Node& node, Measure measure) {
  if (const auto* group = node.TryGet<LayoutGroup>(); group && group->IsEnabled()) return measure(*group);
  const auto* graphic = node.TryGet<Graphic>();
  // Rounded up so that a text 120.3 wide gets 121 rather than a box narrower than itself.
  return graphic ? std::ceil(measure(*graphic)) : 0;
}

}  // namespace

void RebuildLayout(Node& node) {
  // The same order as in `LayoutPass`: the group divides the size that the fitter sets, and the
  // children then start from their final places.
  if (auto* fitter = node.TryGet<SizeFitter>(); fitter && fitter->IsEnabled()) fitter->Apply();
  if (auto* group = node.TryGet<LayoutGroup>(); group && group->IsEnabled()) group->Apply();
  for (int index = 0; index < node.ChildCount(); ++index) {
    if (node.Child(index).IsActive()) RebuildLayout(node.Child(index));
  }
}

float ContentWidth(const Node& node) {
  return MeasureContent(node, [](const auto& content) { return content.PreferredWidth(); });
}

float ContentHeight(const Node& node, float width) {
  return MeasureContent(node, [width](const auto& content) { return content.PreferredHeight(width); });
}

void LayoutController::OnCreated() { Engine::Use<LayoutPass>().controllers.emplace_back(this); }

void LayoutGroup::Reflect(Type<LayoutGroup>& type) { type.Field("padding", &LayoutGroup::padding); }

void LayoutGroup::Place(Node& child, Vec2 corner, Vec2 size) {
  Placement& place = child.place;
  place.anchorMin = place.anchorMax = {0, 1};
  place.sizeDelta = size;
  // `position` is that of the pivot, with y upwards. Corner (10, 20), size (100, 50) and a central
  // pivot give (10, -70) + (50, 25) = (60, -45).
  place.position = Vec2(corner.x, -corner.y - size.y) + size * place.pivot;
}

REGISTER_CLASS(SizeFitter);

void SizeFitter::Reflect(Type<SizeFitter>& type) {
  type.Field("horizontal", &SizeFitter::horizontal)
      .Field("vertical", &SizeFitter::vertical)
      .Field("minSize", &SizeFitter::minSize)
      .Field("maxSize", &SizeFitter::maxSize);
}

float SizeFitter::Limited(int axis, float length) const {
  // The minimum is applied last and so wins over a smaller maximum.
  return std::max(minSize[axis], maxSize[axis] > 0 ? std::min(length, maxSize[axis]) : length);
}

void SizeFitter::Apply() {
  Node& node = GetNode();
  // A stack has already given its child this size, or a smaller one for want of room.
  const auto* element = node.TryGet<LayoutElement>();
  const auto* group = node.Parent() ? node.Parent()->TryGet<LayoutGroup>() : nullptr;
  if (element && !element->ignoreLayout && group && group->IsEnabled()) return;

  Vec2 size = node.Size();
  // Width comes first, because the height of wrapped text depends on it. A side that is not fitted
  // keeps its size.
  if (horizontal) size.x = Limited(0, ContentWidth(node));
  if (vertical) size.y = Limited(1, ContentHeight(node, size.x));
  node.SetSize(size);
}

REGISTER_CLASS(LayoutElement);

void LayoutElement::Reflect(Type<LayoutElement>& type) {
  type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("flexible", &LayoutElement::flexible)
      .Field("minSize", &LayoutElement::minSize)
      // Stored so that a copy of a child that has been laid out stays automatic.
      .Field("known", &LayoutElement::known)
      .Field("automaticWidth", &LayoutElement::automaticWidth)
      .Field("automaticHeight", &LayoutElement::automaticHeight);
}

LayoutElement* LayoutElement::Of(Node& child) {
  if (!child.IsActive()) return nullptr;
  LayoutElement* element = child.TryGet<LayoutElement>();
  if (!element) element = child.Add<LayoutElement>().Get();
  if (!element || element->ignoreLayout) return nullptr;
  // Decided once, before `Place` overwrites `sizeDelta`. Asked again after a layout, an automatic
  // side would have a positive length and pass for a fixed one.
  if (!std::exchange(element->known, true)) {
    element->automaticWidth = child.place.sizeDelta.x <= 0;
    element->automaticHeight = child.place.sizeDelta.y <= 0;
  }
  return element;
}

}  // namespace tessaly
