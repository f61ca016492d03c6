#include "core/keys/global_key.h"

#include "core/base/global_data.h"
#include "platform/data/settings.h"

namespace tessaly::core {

REGISTER_CLASS(GlobalKey);

std::string GlobalKey::GetLocalKey() { return Settings::Text("localKey"); }
std::string GlobalKey::GetMidiKey() { return Settings::Text("midiKey"); }
std::string GlobalKey::GetGlobalKey() { return Settings::Text("key"); }
std::string GlobalKey::GetGKey() { return Settings::Text("gKey"); }

void GlobalKey::OnStarted() { GetNode().GetOrAdd<GlobalData>(); }

}  // namespace tessaly::core
