/*
 * Finds the player's profile picture and starts its download; the ULS remote setting chooses the
 * account service or Facebook, both for the sign-in check and for the address.
 */
#include "home/avatar.h"

#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "core/net/resource_loader_manager.h"
#include "platform/web/url.h"
#include "player/player_data_service.h"
#include "state/game_manager.h"

namespace tessaly::home {
namespace {

bool UsesAccountService() { return state::RemoteConfigs().ULS > 0; }

}  // namespace

bool IsSignedIn() {
  return UsesAccountService() ? account::OnlineService::Instance()->IsLogined()
                              : account::FacebookManager::Instance()->IsLogin();
}

std::string AvatarAddress() {
  const player::PlayerDataModel& record = player::Record();
  std::string address = UsesAccountService() ? record.photoUrl : account::ProfilePictureUrl(record.facebook_id);
  // Anything but an HTTP address becomes empty, which LoadAvatar takes as nothing to fetch.
  return IsHttpUrl(address) ? address : "";
}

void LoadAvatar(Callback<std::shared_ptr<Sprite>> onLoaded) {
  const std::string address = AvatarAddress();
  // Without an address nothing is requested and onLoaded is not called.
  if (!address.empty()) core::ResourceLoaderManager::Instance()->DownloadSprite(address, std::move(onLoaded));
}

}  // namespace tessaly::home
