// The Apple provider's stand-in, which exists only where the setting `app.platform` is "iOS". Its answers wait for the
// owner's `Update`. Main thread only.
#pragma once

#include "platform/services/sign_in/account_server.h"

namespace tessaly {

NAMED_ENUM(AppleErrorCode, Unknown = 1000, Canceled, InvalidResponse, NotHandled, Failed);

struct AppleError {
  AppleErrorCode code;
  std::string text;
};

struct AppleCredential {
  std::string user;
  bool isAppleId = true;  ///< Otherwise a saved password, which has no token.
  std::string identityToken{};
  std::string fullName{};  ///< From a full login only.
};

class AppleSignIn : public Object {
 public:
  enum class CredentialState { Revoked, Authorized, NotFound, Transferred };
  enum LoginOptions { kFullName = 1, kEmail = 2 };

  using Success = Callback<const AppleCredential&>;
  using Failure = Callback<const AppleError&>;

  static bool IsCurrentPlatformSupported();

  /// Takes the account of the last full login without a dialog, and fails when there is none.
  void QuickLogin(const std::string& hashedNonce, Success success, Failure failure);
  void Login(int options, const std::string& hashedNonce, Success success, Failure failure);
  /// An account whose token has run out counts as revoked, which also raises `Revoked`.
  void GetCredentialState(const std::string& user, Callback<CredentialState> success, Failure failure);

  /// Delivers the answers that are ready.
  void Update();

  Event<const std::string&> Revoked;

 private:
  Routine RunLogin(int options, Success success, Failure failure);
  void Fail(Failure failure, AppleErrorCode code, std::string text);
  bool CheckNonce(const std::string& hashedNonce, const Failure& failure);

  std::vector<std::function<void()>> ready;
};

}  // namespace tessaly
