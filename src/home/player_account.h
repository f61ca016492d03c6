// The player's sign-in and picture, as the top bar, the leaderboard cell and the dialogs share them.
#pragma once

#include <memory>
#include <string>

#include "platform/base/callback.h"
#include "platform/base/event.h"

namespace tessaly {
class Sprite;
}

namespace tessaly::home {

/// With the social network, or with the account service where the remote configuration says so.
bool IsSignedIn();

/// Is over when it returns, and has raised `SignedOut` by then.
void SignOut();
Event<>& SignedOut();

/// Empty when the record has no picture, or one whose address is not http or https.
std::string AvatarAddress();

/// Calls back only with a picture: inside the call when it is known, and never when there is none to be had or the
/// player has signed out meanwhile.
void LoadAvatar(Callback<std::shared_ptr<Sprite>> onLoaded);

}  // namespace tessaly::home
