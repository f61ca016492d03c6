#include "app/wiring.h"

#include <vector>

namespace tessaly::app {
namespace {

std::vector<void (*)()>& Connections() {
  static std::vector<void (*)()> connections;
  return connections;
}

}  // namespace

Wiring::Wiring(void (*connect)()) { Connections().push_back(connect); }

void Wire() {
  for (const auto connect : Connections()) connect();
}

}  // namespace tessaly::app
