/*
 * Finds the components of a node whose class reflects a given method name, then invokes it on
 * each.
 */
#include "platform/scene/messages.h"

namespace tessaly {

int CallByName(const Node& node, std::string_view name, const Values& arguments) {
  // Collected before the first call, because a method may add or destroy components while the
  // others still wait.
  std::vector<std::pair<Ref<Component>, const Method*>> receivers;
  for (const auto& component : node.Components()) {
    const Class* type = Class::Find(typeid(*component));
    if (const Method* method = type ? type->FindMethod(name) : nullptr) receivers.emplace_back(component.get(), method);
  }
  for (const auto& [component, method] : receivers) {
    const size_t wanted = std::min(arguments.size(), method->parameters.size());
    if (component) method->Invoke(*component, std::span(arguments).first(wanted));
  }
  return int(receivers.size());
}

}  // namespace tessaly
