#include "content_sdk/lumo_sdk.h"

#include "content_sdk/analytics/log_service.h"
#include "content_sdk/service/game_service.h"
#include "content_sdk/storage/device_service.h"
#include "content_sdk/tracing/honeycomb_manager.h"
#include "platform/base/text.h"
#include "platform/data/settings.h"
#include "platform/device/device.h"
#include "platform/storage/preferences.h"

namespace tessaly::content_sdk {
namespace {

constexpr int kMaxInitTries = 20;

/// Seconds. A refusal that came at once is cheap to repeat; a slow server is given room.
float PauseAfterTry(double trySeconds) { return trySeconds < 0.5 ? 0.1f : 1; }

}  // namespace

REGISTER_CLASS(LumoSDK);

void LumoSetting::Reflect(Type<LumoSetting>& type) {
  type.Field("accessKey", &LumoSetting::accessKey)
      .Field("autoInitialize", &LumoSetting::autoInitialize)
      .Field("initTimeout", &LumoSetting::initTimeout)
      .Field("embeddedPlaylistIds", &LumoSetting::embeddedPlaylistIds)
      .Field("debuggable", &LumoSetting::debuggable)
      .Field("enableFirebaseAnalytics", &LumoSetting::enableFirebaseAnalytics);
}

LumoSetting LumoSetting::Load() { return Settings::Get<LumoSetting>("LumoSetting"); }

void LumoSDK::Reflect(Type<LumoSDK>& type) {
  type.Field("lumo_gameKey", &LumoSDK::lumo_gameKey)
      .Field("autoInit", &LumoSDK::autoInit)
      .Field("debuggable", &LumoSDK::debuggable)
      .Field("enableFirebaseAnalytics", &LumoSDK::enableFirebaseAnalytics)
      .Field("initTimeout", &LumoSDK::initTimeout)
      .Field("_listPlaylistIdToPreFetch", &LumoSDK::_listPlaylistIdToPreFetch)
      .Field("OnResponse_Initialize", &LumoSDK::OnResponse_Initialize)
      .Field("OnResponse_GetSong", &LumoSDK::OnResponse_GetSong)
      .Field("OnResponse_DownloadContent", &LumoSDK::OnResponse_DownloadContent)
      .Field("OnResponse_SearchSong", &LumoSDK::OnResponse_SearchSong)
      .Field("OnResponse_SearchArtist", &LumoSDK::OnResponse_SearchArtist)
      .Field("OnInitializationSuccess", &LumoSDK::OnInitializationSuccess)
      .Field("OnInitializationFailure", &LumoSDK::OnInitializationFailure)
      .Field("OnSwitchEndpointResult", &LumoSDK::OnSwitchEndpointResult)
      .Method("Initialize", &LumoSDK::Initialize)
      .Method("LoadFirstSonglist", &LumoSDK::LoadFirstSonglist);
}

LumoSDK::LumoSDK() = default;
LumoSDK::~LumoSDK() = default;

void LumoSDK::OnInstanceCreated() {
  FindInstance();  // Registers this one, so that a second copy in the same scene gives way.
  settings = LumoSetting::Load();
  if (settings.accessKey.empty()) {
    settings = {lumo_gameKey, autoInit, initTimeout, _listPlaylistIdToPreFetch, debuggable, enableFirebaseAnalytics};
  }
  logService = std::make_unique<content_sdk::LogService>();
  deviceService = std::make_unique<content_sdk::DeviceService>();
  gameService = std::make_unique<content_sdk::GameService>(*this, deviceService->DeviceUniqueId());
  sessionTime = Utils::UnixMilliseconds();
  honeycombManager = Node::Create("HoneycombManager", &GetNode())->Add<content_sdk::HoneycombManager>();
}

void LumoSDK::OnStarted() {
  sessionManager = Node::Create("SessionManager", &GetNode())->Add<content_sdk::SessionManager>();
  const std::string advertisingId = Device::AdvertisingId();
  LumoDebug::WarningIf(advertisingId.empty(), "Problem when getting adsId");
  deviceService->SaveAdvertisingID(advertisingId);
  if (IsAutoInitialize()) Initialize();
  StartRoutine(FetchFirebaseConfig());
}

void LumoSDK::OnDestroyed() {
  if (gameService) gameService->Release();
}

void LumoSDK::Initialize() {
  SetDebuggable(IsDebuggable());
  SetEnableFirebaseAnalytics(IsEnableFirebaseAnalytics());
  honeycombManager->Initialize(Endpoint());
  StartRoutine(InitLoop());
}

Routine LumoSDK::InitLoop() {
  const double loopStart = Time::Real();
  std::optional<SdkResponse<InitResponse>> lastAnswer;
  std::string lastError;
  bool succeeded = false;
  for (int tryCount = 1;; ++tryCount) {
    const double tryStart = Time::Real();
    initState = InitState::Initializing;
    if (AccessKey().empty()) {
      LumoDebug::Error("Please enter Lumo GameKey to Init LumoSDK");
      lastError = "Invalid access key";
    } else {
      LumoDebug::Log("Trying to initialize, tryCount: {}", tryCount);
      const Answer<SdkResponse<InitResponse>> answer;
      gameService->Init(AccessKey(), answer.Receiver());
      co_await answer;
      lastAnswer = *answer;
      succeeded = answer->IsSuccess();
      lastError = answer->ErrorMessage();
      LumoDebug::LogIf(succeeded, "Lumo SDK init successfully");
      LumoDebug::ErrorIf(!succeeded, "Lumo Sdk Init failed with reason : " + lastError);
    }
    initState = succeeded ? InitState::Successful : InitState::Failed;
    const bool outOfTime = InitTimeout() >= 1 && Time::Real() - loopStart >= InitTimeout();
    if (succeeded || outOfTime || tryCount == kMaxInitTries) break;
    co_await RealSeconds(PauseAfterTry(Time::Real() - tryStart));
  }

  OnResponse_Initialize.Raise(lastAnswer);
  if (!succeeded) co_return OnInitializationFailure.Raise(lastError);
  RecordInitializedTime();
  OnInitializationSuccess.Raise();
}

void LumoSDK::RecordInitializedTime() {
  initializedTime = Utils::UnixMilliseconds();
  const std::optional<int64_t> stored = ParseInt64(Preferences::GetString(PrefKey::FIRST_INITIALIZED_TIME, "0"));
  LumoDebug::WarningIf(!stored, "The stored time of the first initialisation is not a number");
  firstInitializedTime = stored.value_or(firstInitializedTime);
  if (firstInitializedTime != 0) return;
  firstInitializedTime = initializedTime;
  Preferences::SetString(PrefKey::FIRST_INITIALIZED_TIME, std::to_string(firstInitializedTime));
  Preferences::SaveSoon();
}

void LumoSDK::SetEndpoint(std::string serverUrl, std::string accessKey) {
  gameService->SetEndpoint(std::move(serverUrl));
  settings.accessKey = std::move(accessKey);
}

void LumoSDK::SubmitSwitching(std::string gameServer, std::string gameKey, ErrorCallback error, Callback<> success) {
  honeycombManager->Initialize(gameServer);
  const auto failed = [this, error](const std::string& message) {
    error(message);
    OnSwitchEndpointResult.Raise(false, message);
  };
  const auto switched = [this, success] {
    success();
    OnSwitchEndpointResult.Raise(true, "");
  };
  gameService->UpdateEndpointAndAccessKey(std::move(gameServer), std::move(gameKey), {this, failed}, {this, switched});
}

void LumoSDK::SetDebuggable(bool on) {
  LumoDebug::Log("SetDebuggable: {}", BoolText(on));
  LumoDebug::SetDebuggable(settings.debuggable = on);
}

void LumoSDK::SetEnableFirebaseAnalytics(bool on) {
  LumoDebug::Log("SetEnableFirebaseAnalytics: {}", BoolText(on));
  logService->SetEnable_FirebaseAnalytics(settings.enableFirebaseAnalytics = on);
}

void LumoSDK::SetCDNProvider(std::string name) {
  LumoDebug::Log("SetCDNProvider: {}", name);
  gameService->SetCDNProvider(std::move(name));
  if (initState == InitState::Entry) return;
  gameService->Refresh([](const SdkResponse<RefreshResponse>& response) {
    LumoDebug::Log("Refresh game service, success: {}{}", BoolText(response.IsSuccess()), response.ErrorMessage());
  });
}

void LumoSDK::SetUseEngineDownloader(bool on) {
  LumoDebug::Log("SetUseEngineDownloader: {}", BoolText(on));
  gameService->SetUseEngineDownloader(on);
}

void LumoSDK::SetUseQueuedTracing(bool on) {
  LumoDebug::Log("SetUseQueuedTracing: {}", BoolText(on));
  gameService->SetUseQueuedTracing(on);
}

std::string LumoSDK::Endpoint() const { return gameService->Endpoint(); }
std::string LumoSDK::GameId() const { return gameService->GameId(); }
std::string LumoSDK::GameName() const { return gameService->GameName(); }
std::string LumoSDK::ProductCode() const { return gameService->ProductCode(); }
std::string LumoSDK::CDNProvider() const { return gameService->CDNProvider(); }
std::string LumoSDK::RegionCode() const { return gameService->RegionCode(); }
std::string LumoSDK::Locale() const { return gameService->Language(); }
bool LumoSDK::IsUseEngineDownloader() const { return gameService->UseEngineDownloader(); }

std::string LumoSDK::ProductCodeFull() const {
  if (Utils::IsBlank(ProductCode())) return ProductCode();
  return ProductCode() + (Utils::IsAndroid() ? "a" : Utils::IsIOS() ? "i" : "");
}

}  // namespace tessaly::content_sdk
