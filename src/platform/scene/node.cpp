/*
 * Keeps the scene tree: ownership of children and components, activity, destruction, lookup and
 * geometry. A change of activity or parent goes through RefreshActivity, which marks the whole
 * subtree before it runs a hook, so hooks see settled flags. Hooks may move or destroy nodes
 * themselves, so destruction checks its own node again after them, and removed objects are handed
 * to the Stage instead of being freed on the spot. Geometry is worked out from the chain of
 * parents on each request.
 */
#include "platform/scene/node.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/scene/component.h"
#include "platform/scene/stage.h"

namespace tessaly {
namespace {

// Moves the item's owner out and closes the gap. The item must be in the list.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& owned, const T* item) {
  const auto slot = std::ranges::find(owned, item, &std::unique_ptr<T>::get);
  std::unique_ptr<T> taken = std::move(*slot);
  owned.erase(slot);
  return taken;
}

}  // namespace

Rect Placement::RectIn(const Rect& parent) const {
  // In a parent 200 wide, anchors at 0 and 1 with a sizeDelta of -20 give a width of 180; a pivot
  // of 0.5 then puts the left edge at -90.
  const Vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
  return Rect::FromSize(-size * pivot, size);
}

Vec2 Placement::OriginIn(const Rect& parent) const {
  return parent.At(anchorMin + (anchorMax - anchorMin) * pivot) + position;
}

void Placement::SetOffsets(Vec2 min, Vec2 max) {
  sizeDelta = max - min;
  // Offsets of 10 and -10 give a sizeDelta of -20 and, with a pivot of 0.5, a position of 10 - 10
  // = 0.
  position = min + sizeDelta * pivot;
}

Node::Node(Key, std::string name) : name(std::move(name)) {}

Node::~Node() = default;

Ref<Node> Node::Create(std::string name, const Ref<Node>& parent) {
  Node& node = Engine::Use<Stage>().RootOr(parent).Adopt(std::make_unique<Node>(Key{}, std::move(name)));
  node.RefreshActivity();
  return &node;
}

void Node::Destroy() {
  if (std::exchange(dying, true) || !IsAlive()) return;
  // With dying set the whole subtree turns inactive, so running components are disabled before the
  // first OnDestroyed.
  RefreshActivity();
  for (Component* component : FindComponents(IsA<Component>, Search::All)) component->AnnounceDestruction();
  // A hook may have destroyed an ancestor, and this node with it.
  if (!IsAlive()) return;
  // Lives end only after the hooks, which can therefore still follow references into the subtree.
  EndLives();
  Engine::Use<Stage>().Bury(Detach());
}

void Node::EndLives() {
  dying = true;
  EndLife();
  for (const auto& component : components) component->EndLife();
  for (const auto& child : children) child->EndLives();
}

void Node::DestroyLater(float seconds) { Engine::Use<Stage>().DestroyAt(*this, Time::Now() + seconds); }

std::string Node::Path() const { return Parent() ? Parent()->Path() + "/" + name : name; }

void Node::SetActive(bool on) {
  if (std::exchange(active, on) != on) RefreshActivity();
}

void Node::RefreshActivity() {
  // Hooks re-enter here, so each level of nesting borrows its own list; a steady frame then allocates nothing.
  static std::vector<std::vector<Component*>> spareLists;
  std::vector<Component*> changed;
  if (!spareLists.empty()) {
    changed = std::move(spareLists.back());
    spareLists.pop_back();
  }
  MarkActivity(changed);
  Notify(changed);
  // Clearing keeps the capacity, which is what makes the returned list worth borrowing again.
  changed.clear();
  spareLists.push_back(std::move(changed));
}

void Node::MarkActivity(std::vector<Component*>& changed) {
  // A node without a parent comes out inactive here.
  const bool wanted = active && !dying && parent && parent->activeInHierarchy;
  // Nodes below depend on this result and their own switches, so an unchanged result ends the
  // walk.
  if (std::exchange(activeInHierarchy, wanted) == wanted) return;
  for (const auto& component : components) changed.push_back(component.get());
  for (const auto& child : children) child->MarkActivity(changed);
}

void Node::Notify(std::span<Component* const> changed) {
  // Two passes, so that OnEnabled of one component can rely on OnCreated having run for the others
  // in the list.
  for (Component* component : changed) component->Create();
  for (Component* component : changed) component->Refresh();
}

Node& Node::Adopt(std::unique_ptr<Node> child) {
  child->parent = this;
  return *children.emplace_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach() { return TakeOut(std::exchange(parent, nullptr)->children, this); }

void Node::SetParent(const Ref<Node>& newParent, Keep keep) {
  if (!IsAlive()) return;
  Node& target = Engine::Use<Stage>().RootOr(newParent);
  // Checked before the node is detached, so a throw leaves the tree as it was.
  if (target.IsInside(*this)) throw Error("\"{}\" cannot become its own descendant", name);
  // Measured under the old parent, since both answers depend on the chain above.
  const Affine world = ToWorld();
  const Vec2 size = Size();
  target.Adopt(Detach());
  if (keep == Keep::World) {
    const Affine local = target.ToWorld().Inverse() * world;
    place.rotation = std::atan2(local.x.y, local.x.x) / Radians(1);
    // Lengths lose their sign, so a mirrored node shows it in y, by the sign of the determinant: a
    // scale of (-1, 1) comes back as a rotation of 180 degrees and a scale of (1, -1).
    place.scale = {Length(local.x), std::copysign(Length(local.y), local.x.x * local.y.y - local.y.x * local.x.y)};
    SetSize(size);
    SetLocalPosition(local.origin);
  }
  RefreshActivity();
}

bool Node::IsInside(const Node& ancestor) const { return this == &ancestor || (parent && parent->IsInside(ancestor)); }

std::vector<Ref<Node>> Node::Children() const {
  std::vector<Ref<Node>> snapshot;
  for (const auto& child : children) snapshot.emplace_back(child.get());
  return snapshot;
}

void Node::DestroyChildren() {
  for (const Ref<Node>& child : Children()) {
    if (child) child->Destroy();
  }
}

int Node::SiblingIndex() const {
  if (!parent) return 0;
  return int(std::ranges::find(parent->children, this, &std::unique_ptr<Node>::get) - parent->children.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent) return;
  std::unique_ptr<Node> self = TakeOut(parent->children, this);
  // The index counts the siblings without this node: moving A to 1 in A, B, C gives B, A, C.
  parent->children.insert(parent->children.begin() + std::clamp(index, 0, parent->ChildCount()), std::move(self));
}

void Node::BringToFront() { SetSiblingIndex(INT_MAX); }

Ref<Node> Node::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  // Goes level by level, so a child is met before a grandchild. The first match for the leading
  // name is final: if the rest of the path is not below it, no other node of that name is tried.
  std::vector<const Node*> queue{this};
  for (size_t next = 0; next < queue.size(); ++next) {
    for (const auto& child : queue[next]->children) {
      if (child->name == first) return slash == path.npos ? child.get() : child->Find(path.substr(slash + 1));
      queue.push_back(child.get());
    }
  }
  return {};
}

void Node::Add(std::unique_ptr<Component> component) {
  Component* const added = components.emplace_back(std::move(component)).get();
  added->node = this;
  // A component given to a dead node is dead from the start.
  if (!IsAlive()) added->EndLife();
  Notify({&added, 1});
}

void Node::Remove(Component& component) { Engine::Use<Stage>().Bury(TakeOut(components, &component)); }

Component* Node::FindComponent(Filter filter, Search search) const {
  for (const auto& component : components) {
    if (filter(*component)) return component.get();
  }
  for (const auto& child : children) {
    // Only the switches of nodes below are asked, so a search from an inactive node still covers
    // that node.
    if (search == Search::Active && !child->active) continue;
    if (Component* found = child->FindComponent(filter, search)) return found;
  }
  return nullptr;
}

std::vector<Component*> Node::FindComponents(Filter filter, Search search) const {
  std::vector<Component*> found;
  Collect(filter, search, found);
  return found;
}

void Node::Collect(Filter filter, Search search, std::vector<Component*>& found) const {
  for (const auto& component : components) {
    if (filter(*component)) found.push_back(component.get());
  }
  for (const auto& child : children) {
    if (search == Search::All || child->active) child->Collect(filter, search, found);
  }
}

void Node::SetLocalPosition(Vec2 position) {
  place.position = {};
  // With position zeroed, LocalPosition gives the point between the anchors alone. If that is 50
  // and 70 is wanted, position becomes 20.
  place.position = position - LocalPosition();
}

// Also hands back this node's own rectangle, which the child's anchors need, so one climb to the
// top serves both.
Affine Node::ToWorld(Rect& rect) const {
  Rect parentRect;
  const Affine parentToWorld = parent ? parent->ToWorld(parentRect) : Affine{};
  rect = place.RectIn(parentRect);
  return parentToWorld * place.ToParent(parentRect);
}

Affine Node::ToWorld() const {
  Rect rect;
  return ToWorld(rect);
}

void Node::SetWorldPosition(Vec2 position) {
  SetLocalPosition(parent ? parent->ToWorld().Inverse().Point(position) : position);
}

Rect Node::WorldRect() const {
  Rect rect;
  const Affine toWorld = ToWorld(rect);
  return toWorld.Bounds(rect);
}

}  // namespace tessaly
