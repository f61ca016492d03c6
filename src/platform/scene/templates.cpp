#include "platform/scene/templates.h"

#include <map>

#include "platform/data/assets.h"
#include "platform/host/engine.h"
#include "platform/scene/template_reader.h"

namespace tessaly {
namespace {

struct TemplateCache : System {
  std::map<std::string, Ref<Node>, std::less<>> originals;
};

}  // namespace

Ref<Node> Templates::Find(std::string_view name) {
  auto& originals = Engine::Use<TemplateCache>().originals;
  if (const auto known = originals.find(name); known != originals.end() && known->second) return known->second;
  if (!Assets::Find(TemplatePath(name))) return {};
  return originals[std::string(name)] = ReadTemplateFile(TemplatePath(name));
}

Ref<Node> Templates::Instantiate(std::string_view name, const Ref<Node>& parent) {
  const Ref<Node> original = Find(name);
  if (!original) throw Error("There is no template \"{}\"", name);
  return original->Clone(parent);
}

Ref<Node> Templates::Define(const std::string& name, const std::string& xml) {
  return Engine::Use<TemplateCache>().originals[name] = ReadTemplateText(TemplatePath(name), xml);
}

}  // namespace tessaly
