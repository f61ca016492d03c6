// Work on a node's children, and loaders of built-in resources that log a failure instead of throwing.
#pragma once

#include <optional>

#include "platform/scene/component.h"

namespace tessaly {
class Sprite;
}

namespace tessaly::core::NxSceneObjectUtils {

/// The children leave the parent now and are destroyed at the end of the frame.
void ClearAllChild(Node& parent);
void SetActiveAllChild(Node& parent, bool active);
Ref<Node> AddChild(Node& parent, std::string name);

/// The nearest one above `child`, which is itself not looked at.
template <class T>
Ref<T> FindComponentInParent(const Node& child) {
  return child.Parent() ? child.Parent()->GetInParents<T>() : nullptr;
}

/// Each gives nothing when there is no such resource.
std::shared_ptr<Sprite> LoadTexture(std::string_view path);
std::optional<std::string> LoadTextAsset(std::string_view path);
Ref<Node> LoadTemplate(std::string_view path);

/// A copy of a template at its parent's origin, neither turned nor scaled.
Ref<Node> LoadSceneObject(const Ref<Node>& parent, std::string_view path);
inline Ref<Node> LoadSceneObject(std::string_view path) { return LoadSceneObject(nullptr, path); }

}  // namespace tessaly::core::NxSceneObjectUtils
