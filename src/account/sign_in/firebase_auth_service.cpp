#include "account/sign_in/firebase_auth_service.h"

#include "account/sign_in/providers.h"
#include "account/texts.h"
#include "platform/services/attribution.h"
#include "platform/storage/preferences.h"
#include "telemetry/services/hub_services.h"
#include "ui/host/ui_host.h"

namespace tessaly::account {
namespace {

using core::VelSDK;
using telemetry::IVelPassport;

void LogIdentity(const std::string& velId, const std::string& error) {
  Log::Info("[VelPassportOnChanged] {}", velId);
  if (!error.empty()) Log::Info("[VelPassportOnChanged] error: {}", error);
}

/// Lets the identity server map the provider's account to a player id.
void ForwardToken(Provider provider, const std::string& token, std::string_view occasion) {
  IVelPassport* passport = VelSDK::GetService<IVelPassport>();
  if (!passport) return;
  switch (provider) {
    case Provider::Facebook:
      return passport->LoginWithFacebook(token);
    case Provider::Google:
      return passport->LoginWithGoogle(token);
    case Provider::Apple:
      return passport->LoginWithApple(token);
    case Provider::Firebase:
      return Log::Info("[{} social success] Does not handle", occasion);
  }
}

}  // namespace

REGISTER_CLASS(FirebaseAuthService);

void FirebaseAuthService::OnCreated() {
  if (instance) return GetNode().Destroy();
  instance = this;
  GetNode().KeepAcrossScenes();
}

void FirebaseAuthService::OnFrame() {
  if (APProvider) APProvider->Update();
}

void FirebaseAuthService::OnDestroyed() {
  if (firebaseAuth) firebaseAuth->Unsubscribe({this, &FirebaseAuthService::AuthStateChanged});
  firebaseAuth = nullptr;
}

Routine FirebaseAuthService::CheckDependencies() {
  // The service hub starts in the same frame, perhaps later, and its services begin the check.
  co_await NextFrame();
  co_await Until([] { return !VelSDK::FirebaseChecking; });
  if (!VelSDK::FirebaseStatus) co_return Log::Error("FirbaseAuthService cannot start");

  if (IVelPassport* passport = VelSDK::GetService<IVelPassport>()) {
    passport->OnChanged.Add(LogIdentity);
    passport->Init(AttributionSdk::Instance().AttributionId(), "");
  }
  InitializeFirebase();
}

void FirebaseAuthService::InitializeFirebase() {
  Register(std::make_unique<FacebookProvider>());
  Register(std::make_unique<GoogleProvider>());
  auto apple = std::make_unique<AppleProvider>();
  APProvider = apple.get();
  Register(std::move(apple));

  OnSignInSuccess.Add(this, [this] { Available = true; });
  firebaseAuth = &AuthSdk::Instance();
  firebaseAuth->Subscribe({this, &FirebaseAuthService::AuthStateChanged});
}

void FirebaseAuthService::Register(std::unique_ptr<IAuthProvider> provider) {
  provider->OnLinkSuccess.Add(this, &FirebaseAuthService::OnProviderLinked);
  provider->OnLinkFail.Add([](IAuthProvider& failed, const std::string&) { failed.SignInAndReplaceData(); });
  provider->OnSignInFail.Add(this, [this](IAuthProvider&, const std::string& message) {
    Log::Error("{}", message);
    // Kept so that no failed sign-in leaves a stuck screen: the song leaderboard and the home panel wait for this.
    OnLinkFail.Raise();
  });
  provider->OnSignInSuccess.Add(this, [this](IAuthProvider& signedIn, const std::string& token) {
    // Kept against a plainly wrong result: a link whose reply was lost signs in to the same user again, whose report
    // would be ignored, and the player would stay signed out in the record.
    firebaseId.clear();
    ForwardToken(signedIn.providerType, token, "Sign in");
  });
  const Provider kind = provider->providerType;
  authProviders[kind] = std::move(provider);
}

void FirebaseAuthService::AuthStateChanged() {
  const std::optional<AuthUser>& user = firebaseAuth->CurrentUser();
  if (!user) {
    Log::Info("Attempting to sign anonymously...");
    firebaseAuth->SignInAnonymously();
  } else if (user->userId != firebaseId) {
    Log::Info("AuthStateChanged Signed in {}", user->userId);
    firebaseId = user->userId;
    OnSignInSuccess.Raise();
  }
}

void FirebaseAuthService::OnProviderLinked(IAuthProvider& provider, const std::string& token) {
  GetFirebaseToken({this, [this, kind = provider.providerType, token](const std::optional<std::string>&) {
                      OnLinkSuccess.Raise();
                      ForwardToken(kind, token, "Link");
                    }});
}

void FirebaseAuthService::LinkWith(Provider provider) {
  // Kept against a stuck screen: a link that cannot start fails aloud, or the indicator of the caller would stay up.
  const auto found = authProviders.find(provider);
  found == authProviders.end() ? OnLinkFail.Raise() : found->second->Link();
}

void FirebaseAuthService::SignOut() {
  if (!firebaseAuth) return;
  Log::Info("Signing out.");
  Preferences::SetString(AuthConfig::PREF_VEL_ID, "");
  for (const auto& [kind, provider] : authProviders) provider->SignOut();
  firebaseAuth->SignOut();
  if (IVelPassport* passport = VelSDK::GetService<IVelPassport>()) passport->LogOut();
  ui::UIHost::Instance()->ShowPopup(TextOf(TextId::SignOutTitle), TextOf(TextId::SignOutQuestion),
                                    TextOf(TextId::SignOutYes), TextOf(TextId::SignOutNo), ui::UIAction());
}

void FirebaseAuthService::GetFirebaseToken(Callback<const std::optional<std::string>&> done) {
  if (!firebaseAuth || !firebaseAuth->CurrentUser()) {
    Log::Info("Not signed in, unable to get token.");
    firebaseToken.clear();
    return done(firebaseToken);
  }
  firebaseAuth->GetIdToken({this, [this, done](const std::optional<std::string>& token) {
                              if (token) firebaseToken = *token;
                              done(token);
                            }});
}

void FirebaseAuthService::OnLinkNoButtonClick() { ui::UIHost::Loading()->Hide(); }

void FirebaseAuthService::DoesNotWorkOnEditor() {
  Log::Warning("Does not work on editor");
  OnLinkFail.Raise();
}

}  // namespace tessaly::account
