// Plays the particles of its node wherever a finger lands.
#include "platform/canvas/canvas.h"
#include "platform/graphics/effects/particle_system.h"
#include "platform/host/input.h"

namespace tessaly::ui {
namespace {

class TouchRipple : public Component {
  void OnFrame() override {
    for (const Touch& touch : Input::Touches()) {
      if (touch.phase != TouchPhase::Began) continue;
      GetNode().SetWorldPosition(Canvas::Of(GetNode())->ScreenToWorld(touch.position));
      Get<ParticleSystem>()->Clear();
      Get<ParticleSystem>()->Play();
    }
  }
};

REGISTER_CLASS(TouchRipple);

}  // namespace
}  // namespace tessaly::ui
