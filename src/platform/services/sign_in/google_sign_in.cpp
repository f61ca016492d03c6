/*
 * Answers from the result remembered in memory, or else from the provider dialog; a cancelled or
 * failed dialog is not remembered.
 */
#include "platform/services/sign_in/google_sign_in.h"

#include "platform/services/sign_in/provider_dialog.h"

namespace tessaly {

Routine GoogleSignIn::RunSignIn(Callback<const AccountResult&> done) {
  co_await NextFrame();
  if (configuration.webClientId.empty() || !configuration.requestIdToken) {
    co_return done({TaskEnd::Faulted, "An ID token needs a web client id"});
  }
  // Passes a copy, because the callback may call `SignOut`, which empties `signedIn`.
  if (signedIn) co_return done(AccountResult(*signedIn));
  const AccountResult result = co_await ProviderDialog::AskForAccount("google");
  if (result.IsCompleted()) signedIn = result;
  done(result);
}

}  // namespace tessaly
