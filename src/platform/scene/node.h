// One object of the scene: a place in the tree, a rectangle, and the components that give it looks and behaviour.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/object.h"

namespace tessaly {

class Component;

/// Where a node lies in its parent. With the defaults and no size, as in the game world, `position` is simply the
/// offset from the parent's origin.
struct Placement {
  /// Fractions of the parent's rectangle. Anchors that lie apart stretch the node with its parent.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The node's origin, as a fraction of its own rectangle.
  Vec2 pivot{0.5f, 0.5f};
  /// Of the pivot, from its point between the anchors.
  Vec2 position{};
  /// The size beyond the distance between the anchors.
  Vec2 sizeDelta{};
  Vec2 scale{1, 1};
  /// Degrees, counter-clockwise.
  float rotation = 0;

  /// For walks from the top down: this node's rectangle around its origin, and its origin in the parent's space.
  Rect RectIn(const Rect& parent) const;
  Vec2 OriginIn(const Rect& parent) const;
  Affine ToParent(const Rect& parent) const { return Affine::From(OriginIn(parent), rotation, scale); }

  /// The bottom-left and top-right corners, each from its anchor.
  Vec2 OffsetMin() const { return position - sizeDelta * pivot; }
  Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
  void SetOffsets(Vec2 min, Vec2 max);
};

/// Whether a search of the tree looks at inactive nodes.
enum class Search { Active, All };

class Node final : public Object {
 public:
  /// An empty, active node; without a parent it stands at the top of the scene.
  static Ref<Node> Create(std::string name, const Ref<Node>& parent = {});
  ~Node() override;
  Node(const Node&) = delete;

  /// A deep copy with the same name and placement. Links inside the copy lead into the copy and the others stay.
  /// Components carry their reflected fields over, and wake inside this call if the copy is active.
  Ref<Node> Clone(const Ref<Node>& parent = {}) const;

  /// Destroys the node and all below it at once. The memory lasts until the end of the frame, so code may destroy the
  /// node that it runs in.
  void Destroy();
  /// At the end of this frame, or of the one in which `seconds` of game time have passed.
  void DestroyLater(float seconds = 0);
  /// Lets a node at the top of the scene survive scene loads.
  void KeepAcrossScenes() { kept = true; }

  const std::string& Name() const { return name; }
  void SetName(std::string text) { name = std::move(text); }
  /// The names from the top down, joined by slashes.
  std::string Path() const;
  std::string ToString() const override { return name; }

  bool IsActive() const { return active; }
  bool IsActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool on);

  // The tree.
  enum class Keep { Local, World };
  /// Null at the top of the scene.
  Node* Parent() const { return parent && parent->parent ? parent : nullptr; }
  /// Makes the node the last child.
  void SetParent(const Ref<Node>& newParent, Keep keep = Keep::Local);
  /// True for the node itself too.
  bool IsInside(const Node& ancestor) const;
  int ChildCount() const { return int(children.size()); }
  /// Throws on a bad index.
  Node& Child(int index) const { return *children.at(index); }
  /// A snapshot, safe to walk while the tree changes.
  std::vector<Ref<Node>> Children() const;
  void DestroyChildren();
  int SiblingIndex() const;
  /// Clamped at both ends. Later siblings draw on top.
  void SetSiblingIndex(int index);
  void BringToFront();
  /// The nearest descendant of that name, active or not; "Bar/Fill" looks for a "Fill" below the nearest "Bar".
  Ref<Node> Find(std::string_view path) const;

  // Components.
  /// On an active node the component wakes inside the call.
  template <class T>
  Ref<T> Add() {
    auto component = std::make_unique<T>();
    Ref<T> added = component.get();
    Add(std::move(component));
    return added;
  }
  void Add(std::unique_ptr<Component> component);
  std::span<const std::unique_ptr<Component>> Components() const { return components; }

  /// The first component that is a `T`, which may be any base class or interface.
  template <class T>
  T* TryGet() const {
    for (const auto& component : components) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  Ref<T> Get() const {
    return TryGet<T>();
  }
  template <class T>
  Ref<T> GetOrAdd() {
    return TryGet<T>() ? Get<T>() : Add<T>();
  }
  /// These three start with the node itself; the downward ones go on in tree order.
  template <class T>
  Ref<T> GetInParents() const {
    return TryGet<T>() || !parent ? Get<T>() : parent->GetInParents<T>();
  }
  template <class T>
  Ref<T> GetInChildren(Search search = Search::Active) const {
    return dynamic_cast<T*>(FindComponent(IsA<T>, search));
  }
  template <class T>
  std::vector<Ref<T>> GetAllInChildren(Search search = Search::Active) const {
    std::vector<Ref<T>> found;
    for (Component* component : FindComponents(IsA<T>, search)) found.emplace_back(dynamic_cast<T*>(component));
    return found;
  }

  // Geometry. Nothing is cached, so every answer sees every change so far.
  /// The node's rectangle in its own space.
  Rect LocalRect() const { return place.RectIn(ParentRect()); }
  Vec2 Size() const { return LocalRect().Size(); }
  /// Whatever the anchors are.
  void SetSize(Vec2 size) { place.sizeDelta += size - Size(); }
  /// From the parent's origin; it differs from `place.position` where anchors and the parent's pivot do.
  Vec2 LocalPosition() const { return place.OriginIn(ParentRect()); }
  void SetLocalPosition(Vec2 position);
  Affine ToWorld() const;
  Vec2 WorldPosition() const { return ToWorld().origin; }
  void SetWorldPosition(Vec2 position);
  Rect WorldRect() const;

  Placement place;
  /// From 0 to 31; cameras and overlap queries pick nodes by a mask of `1 << layer`.
  int layer = 0;

 private:
  friend class Component;
  friend class Stage;
  friend class NodeCopier;
  using Filter = bool (*)(const Component&);
  struct Key {};

 public:
  Node(Key, std::string name);

 private:
  template <class T>
  static bool IsA(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
  }

  Component* FindComponent(Filter filter, Search search) const;
  std::vector<Component*> FindComponents(Filter filter, Search search) const;
  void Collect(Filter filter, Search search, std::vector<Component*>& found) const;
  Rect ParentRect() const { return parent ? parent->LocalRect() : Rect{}; }
  Affine ToWorld(Rect& rect) const;

  Node& Adopt(std::unique_ptr<Node> child);
  std::unique_ptr<Node> Detach();
  void Remove(Component& component);
  /// Brings the subtree in line with its switches and runs the hooks that this calls for.
  void RefreshActivity();
  void MarkActivity(std::vector<Component*>& changed);
  static void Notify(std::span<Component* const> changed);
  void EndLives();

  std::string name;
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  std::vector<std::unique_ptr<Component>> components;
  bool active = true;
  bool activeInHierarchy = false;
  bool kept = false;
  bool dying = false;
};

}  // namespace tessaly
