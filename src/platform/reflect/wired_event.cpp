/*
 * Invokes the wired methods in list order, passing over wires whose target is gone.
 */
#include "platform/reflect/wired_event.h"

namespace tessaly {

void EventWiring::CallWires(const Values& arguments) const {
  for (const Wire& wire : wires) {
    if (!wire.target) continue;
    // Two event arguments and a one-parameter method give 1.
    const size_t wanted = std::min(arguments.size(), wire.method->parameters.size());
    wire.method->Invoke(*wire.target,
                        wire.argument ? std::span(&*wire.argument, 1) : std::span(arguments).first(wanted));
  }
}

}  // namespace tessaly
