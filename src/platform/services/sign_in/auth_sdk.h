// The authentication service: one signed-in user, anonymous until a provider's account is linked to it. The user is
// kept for the next start. Main thread only; every answer comes in a later frame.
#pragma once

#include "platform/services/sign_in/account_server.h"

namespace tessaly {

struct AuthUser {
  static void Reflect(Type<AuthUser>& type);

  std::string userId;
  bool isAnonymous = true;
  std::string displayName{};
  std::string email{};
  std::string photoUrl{};
  std::string idToken{};
};

/// What a provider's login gave, as proof of an account.
struct AuthCredential {
  std::string providerId;
  std::string token;
  std::string rawNonce{};
};

class AuthSdk : public System {
 public:
  using Done = Callback<const AccountResult&>;

  AuthSdk();
  static AuthSdk& Instance() { return Engine::Use<AuthSdk>(); }

  const std::optional<AuthUser>& CurrentUser() const { return user; }

  /// The listener is called once after this, and then after every sign-in, switch and sign-out, but not a link.
  void Subscribe(Callback<> listener);
  void Unsubscribe(const Callback<>& listener) { stateChanged.Remove(listener); }

  /// Needs no server.
  void SignInAnonymously();
  /// The user keeps its id and takes the account's profile. It fails when another user owns the account.
  void LinkWithCredential(const AuthCredential& credential, Done done);
  /// Switches to the user who owns the account.
  void SignInWithCredential(const AuthCredential& credential, Done done);
  void SignOut();

  /// Gives none when it fails or nobody is signed in.
  void GetIdToken(Callback<const std::optional<std::string>&> done) const;

 private:
  enum class Claim { Link, SignIn };

  Routine ClaimAccount(Claim claim, std::string token, Done done);
  void SetUser(std::optional<AuthUser> next);
  void AnnounceState();

  std::optional<AuthUser> user;
  Event<> stateChanged;
};

}  // namespace tessaly
