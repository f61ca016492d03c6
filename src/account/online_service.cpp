/*
 * Takes a sign-in from either of two roads to the player record. The hub's road ends in
 * `GetPlayerData`, which writes the user into the record, saves it and raises `OnSignInSuccess`;
 * the identity server's id may follow later through `OnIdentityChanged`. The older road goes from
 * the social login to the profile, then to the cloud login and the caller's callback. Both share
 * `callbackAfterLogin` and `attempting`, and `EndLogin` closes an attempt on either.
 */
#include "account/online_service.h"

#include "account/cloud/record_links.h"
#include "account/sign_in/firebase_auth_service.h"
#include "account/social/facebook_manager.h"
#include "core/bus/message_bus.h"
#include "state/game_manager.h"
#include "telemetry/services/hub_services.h"
#include "ui/host/ui_host.h"

namespace tessaly::account {
namespace {

using core::MessageBus;
using core::MessageBusType;
using player::PlayerDataService;
using telemetry::IVelPassport;

/// Whether the record's id and name are the hub's to set. Kept against lost data: where the social network's own login
/// counts, or has been used, the anonymous sign-in of each start would wipe them.
bool HubOwnsIdentity() {
  const std::optional<AuthUser>& user = AuthSdk::Instance().CurrentUser();
  // An anonymous user owns the identity only while the social network has no login; a user who is
  // not anonymous owns it in either case. With `ULS` at 0 nobody does.
  return state::RemoteConfigs().ULS != 0 && user && !(user->isAnonymous && SocialSdk::Instance().IsLoggedIn());
}

}  // namespace

REGISTER_CLASS(OnlineService);

void OnlineService::OnStarted() {
  const Ref<FirebaseAuthService> hub = FirebaseAuthService::Instance();
  if (!hub) return;
  hub->OnSignInSuccess.Add(this, &OnlineService::OnHubSignedIn);
  hub->OnLinkSuccess.Add(this, &OnlineService::OnHubSignedIn);
  hub->OnLinkFail.Add(this, &OnlineService::OnHubFailed);
}

bool OnlineService::IsLogined() const {
  const std::optional<AuthUser>& user = AuthSdk::Instance().CurrentUser();
  return user && !user->isAnonymous;
}

void OnlineService::LoginProvider(Provider provider, std::string_view, Callback<> CallbackAfterLogin) {
  Log::Info("Login with provider: {}, callback: {}", EnumName(provider), CallbackAfterLogin ? "Callback" : "null");
  callbackAfterLogin = std::move(CallbackAfterLogin);
  // Set before the hub is asked: without a hub `OnHubFailed` runs at once, and `EndLogin` would
  // raise nothing if the flag were still false.
  attempting = true;
  const Ref<FirebaseAuthService> hub = FirebaseAuthService::Instance();
  hub ? hub->LinkWith(provider) : OnHubFailed();
}

void OnlineService::OnHubFailed() {
  MessageBus::Annouce({MessageBusType::FacebookLoginFailed});
  ui::UIHost::Loading()->Hide();
  EndLogin();
}

Routine OnlineService::GetPlayerData() {
  // The record must be loaded before anything is written into it.
  co_await Until([] { return PlayerDataService::Instance()->IsInit(); });

  // After a link or a switch the identity server names the player only later.
  IVelPassport* passport = core::VelSDK::GetService<IVelPassport>();
  // The flag is set only when there is a passport, so listening begins once, however many sign-ins
  // follow, and a sign-in without the service leaves it for the next.
  if (passport && !std::exchange(followsIdentity, true))
    passport->OnChanged.Add(this, &OnlineService::OnIdentityChanged);

  player::PlayerDataModel& record = player::Record();
  if (HubOwnsIdentity()) {
    const AuthUser& user = *AuthSdk::Instance().CurrentUser();
    WritePlayerId();
    record.Set(record.facebook_name, user.displayName);
    record.Set(record.email, user.email);
    record.Set(record.photoUrl, user.photoUrl);
  }
  MessageBus::Annouce({MessageBusType::FacebookLoginSuccessed});
  record.NeedSave();
  PlayerDataService::Instance()->ForceSave(true, false);
  OnSignInSuccess.Raise();
  // Set after the event, so listeners of the first sign-in still see false.
  IsULSInitialized = true;
  EndLogin();
}

void OnlineService::WritePlayerId() {
  player::PlayerDataModel& record = player::Record();
  // A player who has not signed in has no id in the record, which is what the home popups ask after.
  std::string id;
  if (IsLogined()) {
    const IVelPassport* passport = core::VelSDK::GetService<IVelPassport>();
    // Signed in but not yet named by the server: the record keeps its id until `OnIdentityChanged`
    // calls again.
    if (!passport || passport->VEL_ID.empty()) return;
    id = passport->VEL_ID;
  }
  // An unchanged id must not mark the rankings as stale.
  if (id == record.facebook_id) return;
  record.Set(record.facebook_id, id);
  SetIsNewData();
}

void OnlineService::OnIdentityChanged(const std::string& velId, const std::string& error) {
  // The service may announce the same id again; such a repeat costs no save.
  if (!error.empty() || !HubOwnsIdentity() || velId == player::Record().facebook_id) return;
  WritePlayerId();
  PlayerDataService::Instance()->ForceSave(true, false);
}

void OnlineService::LoginFacebook(Callback<> CallbackAfterLogin) {
  callbackAfterLogin = std::move(CallbackAfterLogin);
  attempting = true;
  FacebookManager::Instance()->FBLogin({this, &OnlineService::CallbackLogin});
}

void OnlineService::CallbackLogin(const CallbackFromFacebook& outcome) {
  if (outcome.result_code == CallbackFromFacebook::kSuccess) {
    return FacebookManager::Instance()->InitInformationFacebook({this, &OnlineService::OnProfile});
  }
  MessageBus::Annouce({MessageBusType::FacebookLoginFailed});
  Log::Error("Log in facebook failed");
  EndLogin();
}

void OnlineService::OnProfile(const SocialResult& reply) {
  // Without a usable profile the attempt ends here, and no cloud login follows.
  if (!WriteSocialProfile(reply)) return EndLogin();
  MessageBus::Annouce({MessageBusType::FacebookLoginSuccessed});
  PlayerDataService::Instance()->ForceSave(true, false);
  // Holds its own copy of the callback, because another login may replace the member while the
  // cloud's answer is awaited.
  const auto succeed = [this, action = callbackAfterLogin] {
    action();
    EndLogin();
  };
  LoginParse({this, succeed}, {this, &OnlineService::EndLogin});
}

void OnlineService::EndLogin() {
  // Clears the flag before raising, so an attempt is reported once, a sign-in that nobody asked
  // for stays silent, and a listener may start a new attempt.
  if (std::exchange(attempting, false)) OnLoginEnded.Raise();
}

}  // namespace tessaly::account
