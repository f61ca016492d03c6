/*
 * Holds one user in memory and in the secure store, and tells listeners when the user changes.
 * Linking and signing in share `ClaimAccount`, which sends the provider's token to the account
 * server and takes the user's id from the reply. `SetUser` changes memory and store together,
 * while `AnnounceState` is a separate step, because a link must leave it out.
 */
#include "platform/services/sign_in/auth_sdk.h"

#include "platform/crypto/secure_random.h"
#include "platform/host/background.h"
#include "platform/storage/secure_store.h"

namespace tessaly {
namespace {

constexpr char kUserKey[] = "auth_user";

}  // namespace

void AuthUser::Reflect(Type<AuthUser>& type) {
  type.Field("userId", &AuthUser::userId).Field("isAnonymous", &AuthUser::isAnonymous);
  type.Field("displayName", &AuthUser::displayName).Field("email", &AuthUser::email);
  type.Field("photoUrl", &AuthUser::photoUrl).Field("idToken", &AuthUser::idToken);
}

AuthSdk::AuthSdk() : user(TryFromJson<AuthUser>(SecureStore::GetString(kUserKey))) {}

void AuthSdk::Subscribe(Callback<> listener) {
  stateChanged.Add(listener);
  // Posted for this listener alone, so that it learns the present state without the others being
  // called again.
  Background::Post(std::move(listener));
}

void AuthSdk::SignInAnonymously() {
  Background::Post({this, [this] {
                      // The test runs with the posted work, not in the call, so two calls in a row
                      // make one user. An existing user is kept and just announced.
                      if (!user) SetUser(AuthUser{.userId = RandomHex(28), .idToken = RandomHex(64)});
                      AnnounceState();
                    }});
}

void AuthSdk::LinkWithCredential(const AuthCredential& credential, Done done) {
  RunRoutine(this, ClaimAccount(Claim::Link, credential.token, std::move(done)));
}

void AuthSdk::SignInWithCredential(const AuthCredential& credential, Done done) {
  RunRoutine(this, ClaimAccount(Claim::SignIn, credential.token, std::move(done)));
}

Routine AuthSdk::ClaimAccount(Claim claim, std::string token, Done done) {
  const bool linking = claim == Claim::Link;
  std::optional<AccountResult> result = AccountServer::ForcedEnd(linking ? "link" : "credential");
  if (result) {
    // A forced end waits a frame too, so that `done` does not run inside the caller's own call.
    co_await NextFrame();
  } else {
    OrderedMap<std::string, std::string> body;
    // Tells the server which user is to own the account. A sign-in leaves it out, since there the
    // account decides the user.
    if (linking && user) body["userId"] = user->userId;
    const std::string route = linking ? "link" : "sign-in";
    result = co_await AccountServer::Send(route, body, token);
  }
  if (result->IsCompleted()) {
    const Account& account = result->account;
    // The ID token is the provider's token that was sent, not the one in the reply.
    SetUser(AuthUser{account.userId, false, account.name, account.email, account.photoUrl, token});
    if (!linking) AnnounceState();
  }
  done(*result);
}

void AuthSdk::SignOut() {
  SetUser(std::nullopt);
  AnnounceState();
}

void AuthSdk::GetIdToken(Callback<const std::optional<std::string>&> done) const {
  std::optional<std::string> token;
  // Read now rather than in the posted work, so a sign-out in between does not change the answer.
  if (user && !AccountServer::ForcedEnd("idToken")) token = user->idToken;
  Background::Post(Unowned([done = std::move(done), token] { done(token); }));
}

void AuthSdk::SetUser(std::optional<AuthUser> next) {
  user = std::move(next);
  user ? SecureStore::SetString(kUserKey, ToJson(*user)) : SecureStore::DeleteKey(kUserKey);
}

void AuthSdk::AnnounceState() {
  Background::Post({this, [this] { stateChanged.Raise(); }});
}

}  // namespace tessaly
