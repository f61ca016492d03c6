// Templates: node trees read from assets/templates/<name>.xml, kept asleep, and copied into the scene.
// docs/platform/templates.md describes the format.
#pragma once

#include "platform/scene/component.h"

namespace tessaly {

class Templates {
 public:
  /// The sleeping original, read on first use. A change to it shows in later copies. Empty when there is no such
  /// file; a broken one throws, naming file and line.
  static Ref<Node> Find(std::string_view name);
  /// A copy in the scene. Throws when there is no such template.
  static Ref<Node> Instantiate(std::string_view name, const Ref<Node>& parent = {});
  /// A sleeping tree from text, which `Find` then knows under `name`.
  static Ref<Node> Define(const std::string& name, const std::string& xml);
};

/// Copies the node of a component, and gives the same component of the copy.
template <std::derived_from<Component> T>
Ref<T> Clone(const Ref<T>& original, const Ref<Node>& parent = {}) {
  const Ref<Node> copy = original->GetNode().Clone(parent);
  return copy ? copy->Get<T>() : nullptr;
}

/// The named values of assets/theme.xml, which templates write as `$name`. Both throw on an unknown name.
class Theme {
 public:
  static const std::string& Text(std::string_view name);
  static Color GetColor(std::string_view name);
};

}  // namespace tessaly
