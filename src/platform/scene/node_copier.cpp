/*
 * Copies a node subtree in two passes. The first creates the nodes and components, copies the
 * fields and records in `twins` which copy stands for which original. The second walks the copied
 * components and turns links and event targets from an original to its twin. It has to wait for
 * the whole tree, because a link may lead to a node that is copied later.
 */
#include <unordered_map>

#include "platform/scene/component.h"
#include "platform/scene/stage.h"

namespace tessaly {

/// Copies a subtree, then bends the links that lead into the original over to the copy.
class NodeCopier {
 public:
  std::unique_ptr<Node> Copy(const Node& original) {
    std::unique_ptr<Node> copy = CopyTree(original);
    for (Component* component : copy->FindComponents(Node::IsA<Component>, Search::All)) Relink(*component);
    return copy;
  }

 private:
  std::unique_ptr<Node> CopyTree(const Node& original) {
    auto copy = std::make_unique<Node>(Node::Key{}, original.name);
    copy->place = original.place;
    copy->layer = original.layer;
    copy->active = original.active;
    copy->kept = original.kept;
    twins[&original] = copy.get();
    for (const auto& component : original.components) CopyComponent(*component, *copy);
    for (const auto& child : original.children) copy->Adopt(CopyTree(*child));
    return copy;
  }

  void CopyComponent(const Component& original, Node& node) {
    const Instance from(original);
    Component& copy = AddComponent(node, *from.type);
    const Instance to(copy);
    copy.SetEnabled(original.IsEnabled());
    twins[&original] = &copy;
    for (const Member& member : from.type->Members()) {
      // A field whose shape has no copy function keeps what the new component was created with.
      if (member.IsField() && member.shape().copy) member.shape().copy(member.Address(to), member.Address(from));
    }
  }

  void Relink(Instance record) {
    for (const Member& member : record.type->Members()) {
      if (member.IsField()) Relink(member.Address(record), member.shape());
    }
  }

  void Relink(void* value, const Shape& shape) {
    if (shape.kind == Shape::Kind::Link) {
      shape.link(value, TwinOf(shape.target(value)));
    } else if (shape.kind == Shape::Kind::Event) {
      for (auto& wire : shape.wiring(value).wires) wire.target = TwinOf(wire.target.Get());
    } else if (shape.kind == Shape::Kind::Record) {
      Relink({value, shape.record()});
    } else if (shape.forEach && !shape.sharesElement) {
      shape.forEach(value, [&](const void*, void* element) { Relink(element, shape.element()); });
    }
  }

  // Null and objects outside the copied subtree are not in the map and come back unchanged, so
  // such links go on pointing where the original's do.
  Object* TwinOf(Object* object) const {
    const auto twin = twins.find(object);
    return twin == twins.end() ? object : twin->second;
  }

  std::unordered_map<const Object*, Object*> twins;
};

Ref<Node> Node::Clone(const Ref<Node>& parent) const {
  Node& copy = Engine::Use<Stage>().RootOr(parent).Adopt(NodeCopier().Copy(*this));
  // Taken before the activity is refreshed, so that the return value does not rely on `copy` still
  // being alive afterwards.
  Ref<Node> result = &copy;
  copy.RefreshActivity();
  return result;
}

}  // namespace tessaly
