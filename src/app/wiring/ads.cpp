// Lets the player's save timer notice a new day for the free diamonds.
#include "ads/ads_manager.h"
#include "app/wiring.h"
#include "player/player_data_service.h"

namespace tessaly::app {

const Wiring kAds([] { player::PlayerDataService::MinutePassed.Add(Owner(), ads::AdsManager::ResetTime); });

}  // namespace tessaly::app
