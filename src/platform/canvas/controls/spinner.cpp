/*
 * Turns the node by unscaled time, and wraps the angle so that it stays under a full turn either
 * way.
 */
#include "platform/canvas/controls/spinner.h"

#include <cmath>

namespace tessaly {

REGISTER_CLASS(Spinner);

void Spinner::Reflect(Type<Spinner>& type) { type.Field("turnsPerSecond", &Spinner::turnsPerSecond); }

void Spinner::OnFrame() {
  float& rotation = GetNode().place.rotation;
  rotation = std::fmod(rotation - 360 * turnsPerSecond * Time::UnscaledDelta(), 360.f);
}

}  // namespace tessaly
