/*
 * Reads the key texts from the settings on each call and keeps no copy, so a getter looks up all
 * four and hands back one.
 */
#include "core/keys/global_key.h"

#include "core/base/global_data.h"
#include "platform/data/settings.h"

namespace tessaly::core {

REGISTER_CLASS(GlobalKey);

GameKey GlobalKey::gamekey() {
  return {.key = Settings::Text("key"),
          .midiKey = Settings::Text("midiKey"),
          .gKey = Settings::Text("gKey"),
          .localKey = Settings::Text("localKey")};
}

std::string GlobalKey::GetLocalKey() { return gamekey().localKey; }
std::string GlobalKey::GetMidiKey() { return gamekey().midiKey; }
std::string GlobalKey::GetGlobalKey() { return gamekey().key; }
std::string GlobalKey::GetGKey() { return gamekey().gKey; }

// The node that carries this component gets a `GlobalData` too, unless it already has one.
void GlobalKey::OnStarted() { GetNode().GetOrAdd<GlobalData>(); }

}  // namespace tessaly::core
