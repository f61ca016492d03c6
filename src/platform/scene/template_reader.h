// Builds sleeping node trees from XML. Game code uses templates.h and scene.h.
#pragma once

#include "platform/scene/node.h"

namespace tessaly {

inline std::string TemplatePath(std::string_view name) { return "templates/" + std::string(name) + ".xml"; }

/// `path` is relative to the assets. A fault throws, naming file and line, and leaves nothing behind.
Ref<Node> ReadTemplateFile(const std::string& path);
/// As if the file held `xml`, also for the templates that use it later.
Ref<Node> ReadTemplateText(const std::string& path, const std::string& xml);

}  // namespace tessaly
