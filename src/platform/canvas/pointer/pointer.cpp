/*
 * Registers `PointerTrigger` and names its events as fields, which lets a template wire them to
 * listeners.
 */
#include "platform/canvas/pointer/pointer.h"

namespace tessaly {

REGISTER_CLASS(PointerTrigger);

void PointerTrigger::Reflect(Type<PointerTrigger>& type) {
  type.Field("onDown", &PointerTrigger::onDown)
      .Field("onExit", &PointerTrigger::onExit)
      .Field("onUp", &PointerTrigger::onUp)
      .Field("onClick", &PointerTrigger::onClick);
}

}  // namespace tessaly
