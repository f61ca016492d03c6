/*
 * Obtains the player id from the identity server, caches it in the preferences and announces it.
 * `Init` reads the device ids and then takes the cached player id or asks for one; logins and the
 * logout go through the same `Send`, so their replies meet in `GetVelIdCallback`. A readable reply
 * starts `FinishGetVelID`, which stores the id, opens the analytics session the first time and
 * raises `OnChanged`. `requests` and `settlingFrame` tell callers through `IsChanging` that the id
 * may be about to change.
 */
#include "account/identity/vel_passport_service.h"

#include "account/identity/vel_passport_event.h"
#include "core/hub/web_request_helper.h"
#include "core/json/json_helper.h"
#include "platform/crypto/secure_random.h"
#include "platform/data/settings.h"
#include "platform/device/device.h"
#include "platform/gui/gui.h"
#include "platform/host/background.h"
#include "platform/storage/preferences.h"

namespace tessaly::account {
namespace {

void WarnOfNoKeyChain() { Log::Warning("[Keychain] Not support platform"); }

/// Nothing for a failed request or a body that is no reply record; a reply may still name no id.
std::optional<std::string> PlayerIdOf(const core::ResponseData& response) {
  if (response.error) return std::nullopt;
  // A body that does not parse counts as a failure, while a parsed one with an empty id does not.
  // The callback treats the two differently.
  auto reply = TryFromJson<VelPassportResponseData>(response.data.As<std::string>());
  if (!reply) return std::nullopt;
  return std::move(reply->data.velId);
}

}  // namespace

REGISTER_CLASS(VelPassportService);

std::string VelPassportService::Config::SERVER_URL() { return Settings::Text("identity.url"); }

std::string VelPassportService::DEVICE_UNIQUE_ID() const { return Device::UniqueId(); }

std::string VelPassportService::LANGUAGE() const {
  return LanguageHelper::Get2LetterISOCodeFromSystemLanguage(Device::Language());
}

void VelPassportService::OnCreated() {
  // The first instance stays; a later one removes its own node and leaves `instance` alone.
  if (instance) return GetNode().Destroy();
  instance = this;
  if (!GetNode().Parent()) GetNode().KeepAcrossScenes();
}

void VelPassportService::Init(std::string attributionId, std::string adUserId) {
  Background::Post({this, [=, this] {
                      // Must come before `GetVelID`, which falls back on the device id and puts
                      // all the ids into its request.
                      ReadDeviceIds();
                      GetVelID(attributionId, adUserId);
                    }});
}

void VelPassportService::ReadDeviceIds() {
  IS_TRACKING_ENABLED = Settings::Flag("identity.adTracking");
  ADVERTISING_ID = Device::AdvertisingId();
  const std::string platform = Device::App().platform;
  if (platform == "Android") {
    // On Android the device id is the advertising id itself; on iOS it is a separate id under its
    // own key.
    VEL_DEVICE_ID = GAID = ADVERTISING_ID;
    ANDROID_ID = Device::UniqueId();
  } else if (platform == "iOS") {
    IDFA = ADVERTISING_ID;
    IDFV = Device::UniqueId();
    VEL_DEVICE_ID = KeyChain::GetKeyChain(VEL_DEVICE_ID_KEY);
    if (VEL_DEVICE_ID.empty()) KeyChain::SetKeyChain(VEL_DEVICE_ID_KEY, VEL_DEVICE_ID = NewGuid());
  }
  Preferences::SetString(VEL_DEVICE_ID_KEY, VEL_DEVICE_ID);
  Log::Info("VEL_DEVICE_ID: {}", VEL_DEVICE_ID);
}

void VelPassportService::GetVelID(std::string attributionId, std::string adUserId) {
  appsflyerId = std::move(attributionId);
  // An empty ad user id is replaced by the device id, so this needs `ReadDeviceIds` to have run.
  ironSourceUserId = adUserId.empty() ? VEL_DEVICE_ID : std::move(adUserId);
  const bool cached = Preferences::HasKey(VEL_ID_KEY);
  if (cached) VEL_ID = Preferences::GetString(VEL_ID_KEY);
  // With a cached id the routine announces it in a later frame and no request is made. Without one
  // it waits until a reply fills `VEL_ID`.
  StartRoutine(FinishGetVelID());
  if (!cached) Send(Config::GET_VEL_ID, core::JsonHelper::ToJson(GetVelIdData{{}, {}, Ids()}));
}

void VelPassportService::Login(const std::string& platform, const std::string& token) {
  VelPassportEvent::LoginEvent();
  Log::Info("[VelPassport] Login with {}", platform);
  // Sends the known id along with the account's token. The reply may name a different id, which
  // then replaces `VEL_ID` and is announced like the first one.
  Send(Config::GET_VEL_ID, core::JsonHelper::ToJson(GetVelIdData{VEL_ID, {token, platform}, Ids()}));
}

// Amazon sign-in is not offered: the call says so in the log and sends nothing.
void VelPassportService::LoginWithAmazon(const std::string&) { Log::Error("Not implemented yet"); }

void VelPassportService::LogOut() {
  VelPassportEvent::LogoutEvent();
  StartRoutine(FinishGetVelID());
  Send(Config::LOG_OUT, core::JsonHelper::ToJson(LogOutData{Ids()}));
}

DeviceId VelPassportService::Ids() const {
  // Follows the member order of `DeviceId`; the empty text is the place of `firebaseUserPseudoId`.
  return {VEL_DEVICE_ID, IDFA, GAID, IDFV, "", appsflyerId, ironSourceUserId};
}

void VelPassportService::Send(const char* route, std::string body) {
  // Counted before the routine starts and taken back first thing in the callback, on success and
  // failure alike, so that `IsChanging` covers the wait.
  ++requests;
  StartRoutine(core::WebRequestHelper::Post(Config::SERVER_URL() + route, std::move(body),
                                            {this, &VelPassportService::GetVelIdCallback}));
}

void VelPassportService::GetVelIdCallback(const core::ResponseData& response) {
  --requests;
  // A reply without an id empties the known one; the finish routine then waits for a later reply to announce.
  if (std::optional<std::string> id = PlayerIdOf(response)) {
    VEL_ID = std::move(*id);
    // The request is no longer counted, but the announcement comes a frame later. For a reply in
    // frame 100 this is 101, so `IsChanging` holds through frames 100 and 101 and ends with 102.
    settlingFrame = Time::FrameCount() + 1;
    StartRoutine(FinishGetVelID());
    return Log::Info("[GetVelIdCallback] Get VelId Success: {}", VEL_ID);
  }
  // Without the cached id, the next start asks again.
  Preferences::DeleteKey(VEL_ID_KEY);
  Log::Error("[GetVelIdCallback] Get VelId Fail: {}", response.error ? response.error->message : "not a reply record");
  // Listeners tell a failure by the second argument. `VEL_ID` keeps its former value here, so the
  // first argument may still be a usable id.
  OnChanged.Raise(VEL_ID, "ErrorResponseData");
}

Routine VelPassportService::FinishGetVelID() {
  // The delay lets the caller finish before listeners run, even when the id is already known.
  co_await NextFrame();
  co_await Until([this] { return !VEL_ID.empty(); });
  Preferences::SetString(VEL_ID_KEY, VEL_ID);
  if (!initialized) {
    // Collection and the user properties are set before the first events go out. Both calls belong
    // to the first announcement of a run; a later change of id skips them.
    InitTracking();
    OpenAppEvent();
  }
  initialized = true;
  // Kept against corrupted data: after a crash, an id cached before a switch of account would replace the account's
  // id in the record, which is on the disk already, and the cloud would refuse every call.
  Preferences::Save();
  OnChanged.Raise(VEL_ID, "");
}

void VelPassportService::InitTracking() const {
  auto* analytics = core::VelSDK::GetService<telemetry::IFirebaseAnalytics>();
  if (!analytics) return;
  analytics->SetAnalyticsCollectionEnabled(true);
  analytics->SetUserProperty("vel_id", VEL_ID);
  analytics->SetUserProperty("vel_device_id", VEL_DEVICE_ID);
  analytics->SetUserProperty("app_id", Device::App().identifier);
  analytics->SetUserProperty("language", LANGUAGE());
  analytics->SetUserProperty("mobile_model_name", Device::Facts().model);
}

void VelPassportService::OpenAppEvent() {
  // The first run finds no value, takes the present time and stores it; later runs read that same
  // time back.
  firstOpen = Preferences::GetString(FIRST_OPEN_KEY, DateTime::UtcNow().ToIso());
  Preferences::SetString(FIRST_OPEN_KEY, firstOpen);
  // The earlier session is closed before this one is opened. `FirstOpenEvent` checks a key of its
  // own, "FIRST_OPEN_KEY", so the time stored just above does not suppress it.
  VelPassportEvent::CloseAppForLastSessionEvent();
  VelPassportEvent::OpenAppEvent();
  VelPassportEvent::FirstOpenEvent();
}

void VelPassportService::OnAppFocus(bool hasFocus) {
  // Losing focus and pausing both arrive here. Each overwrites the noted time, so the latest one
  // counts.
  if (!hasFocus) VelPassportEvent::PauseApp();
}

void VelPassportService::DrawQuad(const Rect& rect, const Color& color) { Gui::Box(rect, color); }

std::string KeyChain::GetKeyChain(std::string_view) {
  WarnOfNoKeyChain();
  return "";
}
void KeyChain::SetKeyChain(std::string_view, std::string_view) { WarnOfNoKeyChain(); }
void KeyChain::DeleteKeyChain(std::string_view) { WarnOfNoKeyChain(); }

std::string LanguageHelper::Get2LetterISOCodeFromSystemLanguage(SystemLanguage language) {
  // In the order of `SystemLanguage`. The back end knows these very codes, the outdated ones included.
  // clang-format off
  constexpr const char* kCodes[] = {"AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL",
                                    "EN", "ET", "FO", "FI", "FR", "DE", "EL", "IW", "HU", "IS",
                                    "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL", "PT", "RO",
                                    "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI"};
  // clang-format on
  const auto index = static_cast<size_t>(language);
  // Index 10 gives "EN" from the table, and index 40, one past its end, gives the fallback. A
  // negative value turns into a huge index and falls back too.
  return index < std::size(kCodes) ? kCodes[index] : "EN";
}

}  // namespace tessaly::account
