/*
 * Collects the functions that Wiring objects hand over as they are constructed, and runs them when
 * Wire is called.
 */
#include "app/wiring.h"

#include <vector>

namespace tessaly::app {
namespace {

std::vector<void (*)()>& Connections() {
  // Built on first use, so it is ready for whichever file's Wiring is constructed first.
  static std::vector<void (*)()> connections;
  return connections;
}

struct Connected final : System {};

}  // namespace

const Object* Owner() { return &Engine::Use<Connected>(); }

Wiring::Wiring(void (*connect)()) { Connections().push_back(connect); }

void Wire() {
  for (const auto connect : Connections()) connect();
}

}  // namespace tessaly::app
