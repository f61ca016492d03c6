/*
 * Signs in through the provider dialog and stores the account, from which quick logins and state
 * checks are answered later without a dialog. Successes and failures alike are queued in `ready`,
 * and their callbacks run when the owner calls `Update`; without that call no answer arrives.
 */
#include "platform/services/sign_in/apple_sign_in.h"

#include "platform/device/device.h"
#include "platform/services/sign_in/provider_dialog.h"
#include "platform/storage/secure_store.h"

namespace tessaly {
namespace {

constexpr char kAccountKey[] = "apple_account";
// A SHA-256 digest has 32 bytes, written as two hex digits each.
constexpr size_t kDigestDigits = 64;

std::optional<Account> StoredAccount() { return TryFromJson<Account>(SecureStore::GetString(kAccountKey)); }
// The second of expiry itself counts as expired, and so does an account whose `expires` was left
// at 0.
bool HasExpired(const Account& account) { return account.expires <= DateTime::UtcNow().UnixSeconds(); }

}  // namespace

bool AppleSignIn::IsCurrentPlatformSupported() { return Device::App().platform == "iOS"; }

void AppleSignIn::QuickLogin(const std::string& hashedNonce, Success success, Failure failure) {
  // `CheckNonce` has already queued the failure, so answering here too would call back twice.
  if (!CheckNonce(hashedNonce, failure)) return;
  const std::optional<Account> account = StoredAccount();
  if (!account || HasExpired(*account)) return Fail(failure, AppleErrorCode::NotHandled, "No account is known");
  ready.push_back([=] { success({account->id, true, account->token}); });
}

void AppleSignIn::Login(int options, const std::string& hashedNonce, Success success, Failure failure) {
  if (CheckNonce(hashedNonce, failure)) RunRoutine(this, RunLogin(options, std::move(success), std::move(failure)));
}

Routine AppleSignIn::RunLogin(int options, Success success, Failure failure) {
  const AccountResult result = co_await ProviderDialog::AskForAccount("apple");
  if (result.end == TaskEnd::Canceled) co_return Fail(failure, AppleErrorCode::Canceled, "The dialog was closed");
  if (result.end == TaskEnd::Faulted) co_return Fail(failure, AppleErrorCode::Failed, result.error);

  const Account& account = result.account;
  // Stored before the answer is queued, so a success callback can already use `QuickLogin` or ask
  // for the state.
  SecureStore::SetString(kAccountKey, ToJson(account));
  // `options` is a set of bits: 3 asks for name and email and gives the name, while 2 leaves it
  // empty.
  const AppleCredential credential{account.id, true, account.token, options & kFullName ? account.name : ""};
  ready.push_back([success, credential] { success(credential); });
}

void AppleSignIn::GetCredentialState(const std::string& user, Callback<CredentialState> success, Failure failure) {
  if (const auto forced = AccountServer::ForcedEnd("appleState")) {
    return Fail(failure, AppleErrorCode::Failed, forced->error);
  }
  const std::optional<Account> account = StoredAccount();
  // The order matters: an expired account of another user is not found rather than revoked, so it
  // raises no `Revoked`.
  const CredentialState state = !account || account->id != user ? CredentialState::NotFound
                                : HasExpired(*account)          ? CredentialState::Revoked
                                                                : CredentialState::Authorized;
  ready.push_back([this, success, state] {
    if (state == CredentialState::Revoked) Revoked.Raise("The sign-in has run out");
    success(state);
  });
}

void AppleSignIn::Update() {
  // The list is swapped out first, because a callback may queue another answer, which would upset
  // a loop over `ready` itself. Such an answer waits for the next `Update`.
  for (const auto& answer : std::exchange(ready, {})) Guarded("a sign-in callback", answer);
}

void AppleSignIn::Fail(Failure failure, AppleErrorCode code, std::string text) {
  ready.push_back([failure = std::move(failure), error = AppleError{code, std::move(text)}] { failure(error); });
}

bool AppleSignIn::CheckNonce(const std::string& hashedNonce, const Failure& failure) {
  if (hashedNonce.size() == kDigestDigits) return true;
  Fail(failure, AppleErrorCode::InvalidResponse, "The nonce is no SHA-256 digest");
  return false;
}

}  // namespace tessaly
