// The three ways to prove an account: the social network, Google and Apple.
#pragma once

#include "account/sign_in/auth_provider.h"
#include "platform/services/sign_in/apple_sign_in.h"

namespace tessaly::account {

/// Game time stands still while the social network's dialogs are up.
class FacebookProvider : public IAuthProvider {
 public:
  FacebookProvider();

  void SignOut() override;
  /// The address of the logged-in user's picture. It holds the token, so keep it out of the log.
  static std::string GetAvatarString();

 private:
  void LoginRequest(Operation operation) override;
  void UseLogin(Operation operation);
};

class GoogleProvider : public IAuthProvider {
 public:
  GoogleProvider();

  void SignOut() override;

 private:
  void LoginRequest(Operation operation) override;
  void OnDialogEnded(Operation operation, const AccountResult& result);
};

class AppleProvider : public IAuthProvider {
 public:
  static constexpr char AppleUserIdKey[] = "AppleUserId";

  AppleProvider();

  /// The hub calls this every frame.
  void Update();

  /// Throws for a length below 1.
  static std::string GenerateRandomString(int length);
  static std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce);

 private:
  /// Tries the quick login, and then the full one.
  void LoginRequest(Operation operation) override;
  void SignInWithApple();
  void CheckCredentialState();
  /// Keeps a new raw nonce and gives its digest.
  std::string NextNonce();
  /// `keepsName`: the answer of the full sign-in, whose full name is kept.
  AppleSignIn::Success ContinueWith(Operation operation, bool keepsName);

  std::unique_ptr<AppleSignIn> _appleAuthManager;
  std::string _rawNonce;
};

}  // namespace tessaly::account
