/*
 * Answers whether the player is signed in, signs out, and finds and downloads the profile picture.
 * The remote value `ULS` picks which of two services is asked, and it is read anew on each call.
 * Signing out ends by raising an event, through which screens learn to drop the picture.
 */
#include "home/player_account.h"

#include "account/online_service.h"
#include "account/sign_in/firebase_auth_service.h"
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

void SignOut() {
  if (state::RemoteConfigs().ULS == 0) {
    account::FacebookManager::Instance()->FBLogout();
  } else if (const auto hub = account::FirebaseAuthService::Instance()) {
    hub->SignOut();
  }
  // Raised whichever branch ran, also when there is no auth service instance, so listeners must
  // check `IsSignedIn` themselves.
  SignedOut().Raise();
}

Event<>& SignedOut() {
  // Built on the first call, so listeners can register without depending on the order of static
  // initialisation.
  static Event<> signedOut;
  return signedOut;
}

std::string AvatarAddress() {
  const player::PlayerDataModel& record = player::Record();
  std::string address = UsesAccountService() ? record.photoUrl : account::ProfilePictureUrl(record.facebook_id);
  return IsHttpUrl(address) ? address : "";
}

void LoadAvatar(Callback<std::shared_ptr<Sprite>> onLoaded) {
  const std::string address = AvatarAddress();
  if (address.empty()) return;
  const auto deliver = [onLoaded = std::move(onLoaded)](std::shared_ptr<Sprite> picture) {
    if (picture && IsSignedIn()) onLoaded(std::move(picture));
  };
  core::ResourceLoaderManager::Instance()->DownloadSprite(address, Unowned(deliver));
}

}  // namespace tessaly::home
