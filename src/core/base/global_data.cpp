/*
 * Lets the first node of a name live on and destroys later ones, by remembering names in one set
 * for the engine's run.
 */
#include "core/base/global_data.h"

#include <set>

#include "core/base/singleton.h"

namespace tessaly::core {
namespace {

struct TakenNames : Singleton<TakenNames> {
  std::set<std::string> names;
};

}  // namespace

REGISTER_CLASS(GlobalData);

void GlobalData::OnCreated() {
  Node& self = GetNode();
  self.KeepAcrossScenes();
  // Names are not taken out again, so a name stays taken even after its node is gone.
  if (TakenNames::Instance()->names.insert(self.Name()).second) return;
  Log::Warning("Object [{}] exists. Destroy new one", self.Name());
  self.Destroy();
}

}  // namespace tessaly::core
