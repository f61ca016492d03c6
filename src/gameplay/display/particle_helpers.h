// Two components for particle templates.
#pragma once

#include "platform/scene/component.h"

namespace tessaly::gameplay {

/// Destroys its node a little after one run of the node's particle system.
class ParticleAutoKill : public Component {
  void OnEnabled() override;
};

class ParticleScale : public Component {
 public:
  /// Widens every trail below this node.
  void ScaleTrailRenderers(float factor) const;
};

}  // namespace tessaly::gameplay
