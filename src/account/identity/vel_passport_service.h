// The player's identity across the maker's apps: a device id of its own, and the player id that the identity server
// gives to the device or to a signed-in account. One of the service hub's services. Main thread only.
#pragma once

#include "account/identity/passport_records.h"
#include "platform/device/language.h"
#include "telemetry/services/hub_services.h"

namespace tessaly::core {
struct ResponseData;
}

namespace tessaly::account {

class VelPassportService : public Component, public telemetry::IVelPassport, public core::IVelSDKService {
 public:
  static constexpr char FIRST_OPEN_KEY[] = "VEL_FIRST_OPEN_KEY";

  struct Config {
    static constexpr char GET_VEL_ID[] = "get-vel-id";
    static constexpr char LOG_OUT[] = "logout";
    /// With its closing slash.
    static std::string SERVER_URL();
  };

  static Ref<VelPassportService> Instance() { return instance; }

  /// A player id has been announced in this run.
  bool IsInitialized() const override { return initialized; }
  /// A request is under way whose answer may change the player id, or that answer is still to be announced.
  bool IsChanging() const { return requests > 0 || Time::FrameCount() <= settlingFrame; }
  std::string DEVICE_UNIQUE_ID() const override;
  std::string LANGUAGE() const override;

  void Init(std::string attributionId, std::string adUserId) override;
  void LoginWithFacebook(const std::string& accessToken) override { Login("facebook", accessToken); }
  void LoginWithGoogle(const std::string& idToken) override { Login("google", idToken); }
  void LoginWithApple(const std::string& identityToken) override { Login("apple", identityToken); }
  void LoginWithAmazon(const std::string& idToken);
  void LogOut() override;

  void OnAppFocus(bool hasFocus);
  /// For debug overlays.
  static void DrawQuad(const Rect& rect, const Color& color);

  std::string IDFA, IDFV;        ///< On Apple devices.
  std::string GAID, ANDROID_ID;  ///< On Android.
  std::string firstOpen;

 private:
  void OnCreated() override;
  void OnAppPause(bool paused) override { OnAppFocus(!paused); }

  void ReadDeviceIds();
  void GetVelID(std::string attributionId, std::string adUserId);
  void Login(const std::string& platform, const std::string& token);
  DeviceId Ids() const;
  void Send(const char* route, std::string body);
  void GetVelIdCallback(const core::ResponseData& response);
  Routine FinishGetVelID();
  void InitTracking() const;
  void OpenAppEvent();

  static inline Ref<VelPassportService> instance;

  std::string appsflyerId;
  std::string ironSourceUserId;
  bool initialized = false;
  int requests = 0;
  int settlingFrame = -1;
};

/// The key store of Apple devices, which this build does not have: it keeps nothing, and warns.
namespace KeyChain {
std::string GetKeyChain(std::string_view key);
void SetKeyChain(std::string_view key, std::string_view value);
void DeleteKeyChain(std::string_view key);
}  // namespace KeyChain

namespace LanguageHelper {
/// "EN" for a language without a code.
std::string Get2LetterISOCodeFromSystemLanguage(SystemLanguage language);
}  // namespace LanguageHelper

}  // namespace tessaly::account
