/*
 * Lets a particle node remove itself once its effect is over, and widens the trails below a node.
 */
#include "gameplay/display/particle_helpers.h"

#include "platform/graphics/effects/particle_system.h"
#include "platform/graphics/effects/trail_renderer.h"

namespace tessaly::gameplay {

REGISTER_CLASS(ParticleAutoKill);
REGISTER_CLASS(ParticleScale);

void ParticleAutoKill::OnEnabled() {
  constexpr float kLingerSeconds = 2;
  const Ref<ParticleSystem> particles = Get<ParticleSystem>();
  particles->Clear();
  // The two seconds give particles born at the end of the run time to die out.
  GetNode().DestroyLater(particles->duration + kLingerSeconds);
}

void ParticleScale::ScaleTrailRenderers(float factor) const {
  for (const Ref<TrailRenderer>& trail : GetNode().GetAllInChildren<TrailRenderer>()) {
    // Factors multiply up: 2 applied twice gives four times the width.
    trail->startWidth *= factor;
    trail->endWidth *= factor;
  }
}

}  // namespace tessaly::gameplay
