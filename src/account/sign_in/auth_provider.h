// What the sign-in hub knows of a provider, and the step that all providers share: handing a credential to the
// authentication service.
#pragma once

#include "platform/services/sign_in/auth_sdk.h"

namespace tessaly::account {

/// `Firebase` is the authentication account itself, and has no provider object.
NAMED_ENUM(Provider, Firebase, Facebook, Google, Apple);

class IAuthProvider : public Object {
 public:
  /// Carries the provider's token on success and a message on failure.
  using Outcome = Event<IAuthProvider&, const std::string&>;

  /// Logs in with the outside account, and switches to the user who owns it.
  void SignInAndReplaceData() { LoginRequest(Operation::SignIn); }
  /// Logs in with the outside account, and links it to the current user.
  void Link() { LoginRequest(Operation::Link); }
  virtual void SignOut() {}

  const Provider providerType;
  const std::string ProviderID;
  Outcome OnLinkSuccess, OnLinkFail, OnSignInSuccess, OnSignInFail;

 protected:
  enum class Operation { Link, SignIn };

  /// How a provider words the outcomes of the credential step.
  struct Wording {
    const char* name;
    const char* linkCanceledLog;
    const char* linkCanceled;
    const char* signInCanceledLog;
    const char* signInCanceled;
    /// Whether a cancelled link is reported as a failed one, which makes the hub try to switch accounts.
    bool canceledLinkFails = false;
  };

  IAuthProvider(Provider type, std::string id, const Wording& wording)
      : providerType(type), ProviderID(std::move(id)), wording(wording) {}

  void UseCredential(Operation operation, const std::string& token, const std::string& rawNonce = {});
  void FailSignIn(const std::string& message) { OnSignInFail.Raise(*this, message); }

 private:
  /// Runs the outside login, and goes on to `UseCredential` or `FailSignIn`.
  virtual void LoginRequest(Operation operation) = 0;

  void EndLink(const AccountResult& result, const std::string& token);
  void EndSignIn(const AccountResult& result, const std::string& token);

  Wording wording;
};

namespace AuthConfig {
constexpr char MAIN_SCENE[] = "Main";
constexpr char USER_INFO_SCENE[] = "UserInfo";
constexpr char PREF_VEL_ID[] = "velId";
std::string WEB_CLIENT_ID();
}  // namespace AuthConfig

/// A player's profile across the providers.
struct User {
  static void Reflect(Type<User>& type);

  std::string velId;
  std::string email;
  std::string phoneNumber;
  std::string name;
  std::string username;
  std::string photoURL;
  std::string createdAt;
  std::string updatedAt;
  bool isLoggedInFB = false;
  bool isLoggedInGG = false;
  bool isLoggedInApple = false;
  bool isLoggedInPhone = false;
  std::string facebookName;
  std::string googleName;
  std::string appleName;
};

}  // namespace tessaly::account
