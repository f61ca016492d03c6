// Leads the taps on the profile's unseen control to the console's lock.
#include "app/wiring.h"
#include "devtools/console/gm_cheat_show.h"
#include "home/dialogs/ui_user_profile.h"
#include "platform/scene/scene.h"

namespace tessaly::app {
namespace {

void CountTap() {
  if (const auto lock = Scene::FindComponent<devtools::GMCheatShow>()) lock->CheckCLick();
}

const Wiring kDevtools([] { home::UIUserProfile::GMButtonTapped().Add(Owner(), &CountTap); });

}  // namespace
}  // namespace tessaly::app
