/*
 * Runs the outside logins of the social network, Google and Apple, and reduces their answers to a
 * token for `UseCredential` or a message for `FailSignIn`. A login that ends without a credential
 * goes to `FailSignIn` even when a link was asked for, so the hub does not try to switch accounts.
 * Apple's login has two steps, quick and then full, and a nonce held in `_rawNonce` ties its
 * request to the credential step.
 */
#include "account/sign_in/providers.h"

#include "platform/base/text.h"
#include "platform/crypto/hash.h"
#include "platform/crypto/secure_random.h"
#include "platform/services/sign_in/google_sign_in.h"
#include "platform/services/sign_in/social_sdk.h"
#include "platform/storage/preferences.h"
#include "platform/web/url.h"
#include "state/game_manager.h"

namespace tessaly::account {
namespace {

constexpr char kAppleFailed[] = "Sign in with Apple failed.";
constexpr int kNonceLength = 32;

void OnSocialInitialized() {
  SocialSdk& social = SocialSdk::Instance();
  social.IsInitialized() ? social.ActivateApp() : Log::Info("Failed to initialize the social network");
}

void OnHideEngine(bool isGameShown) { Time::SetScale(isGameShown ? 1 : 0); }

}  // namespace

FacebookProvider::FacebookProvider()
    : IAuthProvider(
          Provider::Facebook, "social",
          {"FB", "LinkWithFB canceled.", "Login was canceled.", "SignInWithFB was canceled.", "Login was canceled."}) {
  SocialSdk& social = SocialSdk::Instance();
  social.IsInitialized() ? social.ActivateApp() : social.Init(OnSocialInitialized, OnHideEngine);
}

void FacebookProvider::LoginRequest(Operation operation) {
  SocialSdk& social = SocialSdk::Instance();
  // A link that failed because the account is taken comes back here as a sign-in, and reuses the
  // login just made instead of opening the dialog again. A link asks for a login each time.
  if (operation == Operation::SignIn && social.IsLoggedIn()) return UseLogin(operation);
  social.LogIn(Split(state::RemoteConfigs().user_permission, ','),
               {this, [this, operation](const SocialResult& result) {
                  if (operation == Operation::Link) Log::Info("FB: {}", result.error.value_or(""));
                  UseLogin(operation);
                }});
}

void FacebookProvider::UseLogin(Operation operation) {
  if (const auto& login = SocialSdk::Instance().CurrentAccessToken()) return UseCredential(operation, login->token);
  Log::Warning("User has not logged in yet.");
  FailSignIn("User has not logged in yet.");
}

void FacebookProvider::SignOut() { SocialSdk::Instance().LogOut(); }

std::string FacebookProvider::GetAvatarString() {
  if (const auto& login = SocialSdk::Instance().CurrentAccessToken()) {
    return fmt::format("{}/v8.0/{}/picture?width=400&access_token={}", SocialSdk::GraphUrl(), PercentEncode(login->id),
                       PercentEncode(login->token));
  }
  Log::Error("There is no picture, since nobody is logged in to the social network");
  return "";
}

// The wording is filled in by position, so its order must match `Wording`. The last value turns on
// `canceledLinkFails`: a link cancelled at the credential step goes on to a sign-in.
GoogleProvider::GoogleProvider()
    : IAuthProvider(Provider::Google, "google",
                    {"GG", "LinkWithGG was canceled.", "Cancel to link with Google", "SignInWithGG canceled.",
                     "Login was canceled", true}) {
  GoogleSignIn::Instance().configuration = {
      .useGameSignIn = false, .webClientId = AuthConfig::WEB_CLIENT_ID(), .requestIdToken = true};
}

void GoogleProvider::LoginRequest(Operation operation) {
  Log::Info("Calling Google SignIn");
  GoogleSignIn::Instance().SignIn(
      {this, [this, operation](const AccountResult& result) { OnDialogEnded(operation, result); }});
}

// `canceledLinkFails` has no say here: cancelling Google's own dialog ends the attempt, while a
// link cancelled at the later credential step leads on to a sign-in.
void GoogleProvider::OnDialogEnded(Operation operation, const AccountResult& result) {
  const bool linking = operation == Operation::Link;
  switch (result.end) {
    case TaskEnd::Faulted:
      Log::Error("Login GG gots error. {}", result.error);
      return FailSignIn(linking ? "Fail to link with Google" : "Fail to login with Google");
    case TaskEnd::Canceled:
      Log::Warning("Login GG is canceled");
      return FailSignIn(linking ? "Cancel to link with Google" : "Login was canceled");
    case TaskEnd::Completed:
      return UseCredential(operation, result.account.token);
  }
}

void GoogleProvider::SignOut() { GoogleSignIn::Instance().SignOut(); }

AppleProvider::AppleProvider()
    : IAuthProvider(Provider::Apple, "apple",
                    {"Apple", "LinkWithApple canceled.", "Login was cancelled.", "SignInWithApple was canceled.",
                     "Login was canceled."}) {
  // Without support the manager stays null, so `Update` does nothing and `LoginRequest` fails with
  // a message. The other methods that use the manager are reached only past one of these checks.
  if (!AppleSignIn::IsCurrentPlatformSupported()) return;
  _appleAuthManager = std::make_unique<AppleSignIn>();
  _appleAuthManager->Revoked.Add([](const std::string& notice) {
    Log::Info("Received revoked callback {}", notice);
    Preferences::DeleteKey(AppleUserIdKey);
  });
  if (Preferences::HasKey(AppleUserIdKey)) CheckCredentialState();
}

void AppleProvider::CheckCredentialState() {
  using State = AppleSignIn::CredentialState;
  _appleAuthManager->GetCredentialState(Preferences::GetString(AppleUserIdKey),
                                        [](State state) {
                                          // A withdrawn or unknown user is forgotten, so the next
                                          // start has no stored id to ask about. Other states keep
                                          // the id.
                                          if (state == State::Revoked || state == State::NotFound)
                                            Preferences::DeleteKey(AppleUserIdKey);
                                        },
                                        {this, [this](const AppleError& error) {
                                           Log::Warning("Error while trying to get credential state {} {}",
                                                        EnumName(error.code), error.text);
                                           FailSignIn("Error while trying to get credential.");
                                         }});
}

void AppleProvider::Update() {
  if (_appleAuthManager) _appleAuthManager->Update();
}

void AppleProvider::LoginRequest(Operation operation) {
  if (!_appleAuthManager) {
    Log::Warning("Unsupported platform.");
    return FailSignIn("Unsupported platform.");
  }
  const auto fallBack = [this, operation](const AppleError& error) {
    Log::Warning("Quick Login Failed {} {}", EnumName(error.code), error.text);
    SignInWithApple();
  };
  // The digest goes out with the request, while the raw nonce waits in `_rawNonce` for the answer.
  // The fallback draws a new pair. Two requests must not be under way at once, since the later one
  // would replace the nonce that the earlier still needs.
  _appleAuthManager->QuickLogin(NextNonce(), ContinueWith(operation, false), {this, fallBack});
}

// For a taken account the path is: full sign-in, refused link, `OnLinkFail`, then the hub's
// `SignInAndReplaceData`, which begins at the quick login again, this time to sign in.
void AppleProvider::SignInWithApple() {
  const auto fail = [this](const AppleError& error) {
    Log::Error("Sign in with Apple failed {} {}", EnumName(error.code), error.text);
    FailSignIn(kAppleFailed);
  };
  // Whichever operation asked, the full sign-in links; when the account is another's, the hub then switches to it.
  _appleAuthManager->Login(AppleSignIn::kFullName | AppleSignIn::kEmail, NextNonce(),
                           ContinueWith(Operation::Link, true), {this, fail});
}

AppleSignIn::Success AppleProvider::ContinueWith(Operation operation, bool keepsName) {
  return {this, [this, operation, keepsName](const AppleCredential& credential) {
            Preferences::SetString(AppleUserIdKey, credential.user);
            if (!credential.isAppleId) {
              Log::Error("SignInApple failed. AppleIDCredential is null");
              return FailSignIn(kAppleFailed);
            }
            // Apple gives the name only at the first authorisation, so an empty one must not
            // overwrite the name kept earlier.
            if (keepsName && !credential.fullName.empty()) Preferences::SetString("appleName", credential.fullName);
            // The service hashes this raw nonce and compares it with the digest inside Apple's
            // token, which ties the token to this request.
            UseCredential(operation, credential.identityToken, _rawNonce);
          }};
}

std::string AppleProvider::NextNonce() {
  _rawNonce = GenerateRandomString(kNonceLength);
  return GenerateSHA256NonceFromRawNonce(_rawNonce);
}

std::string AppleProvider::GenerateRandomString(int length) {
  // Without "W", which makes 64 characters.
  constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
  if (length < 1) throw Error("Expected nonce to have positive length");
  std::string nonce;
  // Each round draws 16 bytes and keeps those below 64 as indexes: 10 gives "A", 63 gives "_", and
  // 64 or 200 is dropped. About a quarter pass, some 4 a round, so 32 characters take around 8
  // rounds. The length check discards what the last round has left over.
  while (std::ssize(nonce) < length) {
    for (const size_t drawn : SecureRandomBytes(16)) {
      if (drawn < kAlphabet.size() && std::ssize(nonce) < length) nonce += kAlphabet[drawn];
    }
  }
  return nonce;
}

std::string AppleProvider::GenerateSHA256NonceFromRawNonce(std::string_view rawNonce) { return Sha256Hex(rawNonce); }

}  // namespace tessaly::account
