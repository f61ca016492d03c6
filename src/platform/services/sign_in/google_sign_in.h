// The Google provider's stand-in: our own account dialog, whose token serves as the ID token. Main thread only.
#pragma once

#include "platform/services/sign_in/account_server.h"

namespace tessaly {

class GoogleSignIn : public System {
 public:
  struct Configuration {
    bool useGameSignIn = false;
    std::string webClientId;
    bool requestIdToken = false;
  };

  static GoogleSignIn& Instance() { return Engine::Use<GoogleSignIn>(); }

  /// Answers in a later frame. The dialog is skipped once it has given an account in this run, until `SignOut`.
  void SignIn(Callback<const AccountResult&> done) { RunRoutine(this, RunSignIn(std::move(done))); }
  void SignOut() { signedIn.reset(); }

  Configuration configuration;

 private:
  Routine RunSignIn(Callback<const AccountResult&> done);

  std::optional<AccountResult> signedIn;
};

}  // namespace tessaly
