// Gives the player record its way to the cloud.
#include "account/cloud/record_links.h"
#include "app/wiring.h"

namespace tessaly::app {

const Wiring kCloudSave([] { player::PlayerDataService::cloud = std::make_unique<account::AccountCloudSave>(); });

}  // namespace tessaly::app
