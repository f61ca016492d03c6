/*
 * Detaches or switches the children of a node and loads built-in resources by path. The three
 * loaders share LoadOrLog, so their callers test for an empty result instead of catching.
 * LoadSceneObject adds a clone to the template loader.
 */
#include "core/util/scene_object_utils.h"

#include "platform/data/assets.h"
#include "platform/graphics/sprite.h"
#include "platform/scene/templates.h"

namespace tessaly::core::NxSceneObjectUtils {
namespace {

// Result must be default-constructible, since the empty value after a failure is {}: a null
// pointer or an empty optional.
template <class Result>
Result LoadOrLog(Result (*load)(std::string_view), const char* kind, std::string_view path) {
  try {
    return load(path);
  } catch (const std::exception& error) {
    Log::Info("Cannot load {} {}with error {}", kind, path, error.what());
    return {};
  }
}

}  // namespace

void ClearAllChild(Node& parent) {
  for (const Ref<Node>& child : parent.Children()) {
    // The list can hold null references, which have nothing to destroy.
    if (!child) continue;
    child->DestroyLater();
    child->SetParent(nullptr, Node::Keep::World);
  }
}

void SetActiveAllChild(Node& parent, bool active) {
  for (const Ref<Node>& child : parent.Children()) {
    if (child) child->SetActive(active);
  }
}

Ref<Node> AddChild(Node& parent, std::string name) { return Node::Create(std::move(name), &parent); }

std::optional<std::string> LoadTextAsset(std::string_view path) {
  return LoadOrLog(Resources::Read, "text asset", path);
}
std::shared_ptr<Sprite> LoadTexture(std::string_view path) { return LoadOrLog(Sprite::Find, "texture", path); }
Ref<Node> LoadTemplate(std::string_view path) { return LoadOrLog(Templates::Find, "template", path); }

Ref<Node> LoadSceneObject(const Ref<Node>& parent, std::string_view path) {
  const Ref<Node> original = LoadTemplate(path);
  // A template that was not found makes the copy null too, and the return below comes before any
  // use of it.
  const Ref<Node> copy = original ? original->Clone(parent) : nullptr;
  if (!copy) return {};
  // Only the clone is written, so the shared template keeps its own placement.
  copy->place.rotation = 0;
  copy->place.scale = {1, 1};
  copy->SetLocalPosition({0, 0});
  return copy;
}

}  // namespace tessaly::core::NxSceneObjectUtils
