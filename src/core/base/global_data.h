// Keeps a node for the whole run, although its scene may be loaded many times.
#pragma once

#include "platform/scene/component.h"

namespace tessaly::core {

/// The first node of a name survives scene loads, and every later one destroys itself as it wakes. The node must stand
/// at the top of the scene.
class GlobalData : public Component {
  void OnCreated() override;
};

}  // namespace tessaly::core
