/*
 * Makes the node for a singleton, either blank or cloned from a template, and hangs it under the
 * component that the startup settings name.
 */
#include "ui/base/singleton_behaviour.h"

namespace tessaly::ui {

std::string JoinPath(std::string_view folder, std::string_view name) {
  // "ui" and "Shop" give "ui/Shop", as do "ui/" and "Shop"; an empty folder leaves "Shop" alone.
  return fmt::format("{}{}{}", folder, folder.empty() || folder.ends_with('/') ? "" : "/", name);
}

Ref<Node> CreateSingletonNode(const StartupAttribute& startup, const std::string& name) {
  if (startup.Type == StartupType::NORMAL) return Node::Create(name);
  const Ref<Node> original = Templates::Find(JoinPath(startup.TemplateURL, name));
  if (!original) {
    Log::Error("Manager could not be found, make sure you have put template into resources with the right name!");
    return nullptr;
  }
  const Ref<Node> node = original->Clone();
  node->SetName(name);
  return node;
}

void PlaceSingletonNode(const StartupAttribute& startup, Node& node) {
  if (startup.ParentType.empty()) return;
  const Class* wanted = Class::Find(startup.ParentType);
  for (const Ref<Component>& candidate : Scene::FindComponents<Component>()) {
    const Class* type = Class::Find(typeid(*candidate));
    // A class derived from the wanted one also matches, and the first match ends the search. An
    // unregistered parent type matches nothing and ends in the error below.
    if (wanted && type && type->IsA(*wanted)) return node.SetParent(&candidate->GetNode(), Node::Keep::World);
  }
  Log::Error("Parent object could not be found, make sure you have initial parent object before!");
}

}  // namespace tessaly::ui
