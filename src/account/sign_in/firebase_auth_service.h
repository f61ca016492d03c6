// The sign-in hub. It keeps the player signed in, anonymously at first, links a provider's account to that sign-in, and
// switches to the other user when the account already has one. Main thread only.
#pragma once

#include <map>

#include "account/sign_in/auth_provider.h"
#include "platform/graphics/sprite.h"
#include "platform/scene/component.h"

namespace tessaly::account {

class AppleProvider;

class FirebaseAuthService : public Component {
 public:
  /// Empty in a scene without the template "Services/Account".
  static Ref<FirebaseAuthService> Instance() { return instance; }

  /// Ends in `OnLinkSuccess`, in `OnSignInSuccess` after a switch, or in `OnLinkFail`.
  void LinkWith(Provider provider);
  /// A new anonymous sign-in follows. Does nothing before the hub has started.
  void SignOut();
  /// Gives the current user's ID token: empty without a user, and none when the request fails.
  void GetFirebaseToken(Callback<const std::optional<std::string>&> done);

  void OnLinkNoButtonClick();
  void DoesNotWorkOnEditor();

  /// Also raised for each start's first user, anonymous or not.
  Event<> OnSignInSuccess;
  Event<> OnLinkSuccess;
  /// The attempt was cancelled, failed, or could not start.
  Event<> OnLinkFail;

  /// Somebody has been signed in.
  bool Available = false;
  std::shared_ptr<Sprite> UserImg;

 private:
  void OnCreated() override;
  void OnStarted() override { StartRoutine(CheckDependencies()); }
  void OnFrame() override;
  void OnDestroyed() override;

  Routine CheckDependencies();
  void InitializeFirebase();
  void Register(std::unique_ptr<IAuthProvider> provider);
  void AuthStateChanged();
  void OnProviderLinked(IAuthProvider& provider, const std::string& token);

  static inline Ref<FirebaseAuthService> instance;

  Ref<AuthSdk> firebaseAuth;
  std::string firebaseToken;
  std::string firebaseId;
  std::map<Provider, std::unique_ptr<IAuthProvider>> authProviders;
  Ref<AppleProvider> APProvider;
};

}  // namespace tessaly::account
