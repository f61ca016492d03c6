/*
 * Exchanges the token of an outside login for a sign-in or a link at the authentication service.
 * `UseCredential` starts the call, and its answer reaches `EndLink` or `EndSignIn`, which log it
 * and raise one of the provider's outcome events. The hub listens to those events and decides what
 * follows, so the choice of event matters more than its message.
 */
#include "account/sign_in/auth_provider.h"

#include "platform/base/log.h"
#include "platform/data/settings.h"

namespace tessaly::account {

void IAuthProvider::UseCredential(Operation operation, const std::string& token, const std::string& rawNonce) {
  const AuthCredential credential{ProviderID, token, rawNonce};
  AuthSdk& auth = AuthSdk::Instance();
  if (operation == Operation::Link) {
    // The token is captured by value, since the answer can arrive after the caller's string is
    // gone, and the success event still has to carry it to the hub.
    auth.LinkWithCredential(credential, {this, [this, token](const AccountResult& end) { EndLink(end, token); }});
  } else {
    auth.SignInWithCredential(credential, {this, [this, token](const AccountResult& end) { EndSignIn(end, token); }});
  }
}

void IAuthProvider::EndLink(const AccountResult& result, const std::string& token) {
  switch (result.end) {
    case TaskEnd::Canceled:
      Log::Warning("{}", wording.linkCanceledLog);
      // With `canceledLinkFails`, as Google has it, the hub answers `OnLinkFail` by signing in
      // with the same provider. For the others `OnSignInFail` ends the attempt, and the hub
      // reports it as its own `OnLinkFail`.
      return (wording.canceledLinkFails ? OnLinkFail : OnSignInFail).Raise(*this, wording.linkCanceled);
    case TaskEnd::Faulted:
      Log::Error("LinkWith{} encountered an error: {}", wording.name, result.error);
      // The hub does not show this question: its handler ignores the text and goes straight on to
      // `SignInAndReplaceData`.
      return OnLinkFail.Raise(
          *this, fmt::format("This {} is already registered. Do you want to switch account?", wording.name));
    case TaskEnd::Completed:
      Log::Info("LinkWith{} completed.", wording.name);
      return OnLinkSuccess.Raise(*this, token);
  }
}

void IAuthProvider::EndSignIn(const AccountResult& result, const std::string& token) {
  switch (result.end) {
    case TaskEnd::Canceled:
      Log::Warning("{}", wording.signInCanceledLog);
      return FailSignIn(wording.signInCanceled);
    case TaskEnd::Faulted:
      Log::Error("SignInWith{} encountered an error: {}", wording.name, result.error);
      return FailSignIn(
          "An account already exists with the same email address but different sign-in credentials. Sign in using a "
          "provider associated with this email address.");
    case TaskEnd::Completed:
      Log::Info("SignInWith{} completed.", wording.name);
      return OnSignInSuccess.Raise(*this, token);
  }
}

std::string AuthConfig::WEB_CLIENT_ID() { return Settings::Text("signIn.WEB_CLIENT_ID"); }

void User::Reflect(Type<User>& type) {
  type.Field("velId", &User::velId)
      .Field("email", &User::email)
      .Field("phoneNumber", &User::phoneNumber)
      .Field("name", &User::name)
      .Field("username", &User::username)
      .Field("photoURL", &User::photoURL)
      .Field("createdAt", &User::createdAt)
      .Field("updatedAt", &User::updatedAt)
      .Field("isLoggedInFB", &User::isLoggedInFB)
      .Field("isLoggedInGG", &User::isLoggedInGG)
      .Field("isLoggedInApple", &User::isLoggedInApple)
      .Field("isLoggedInPhone", &User::isLoggedInPhone)
      .Field("facebookName", &User::facebookName)
      .Field("googleName", &User::googleName)
      .Field("appleName", &User::appleName);
}

}  // namespace tessaly::account
