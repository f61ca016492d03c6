#include "content_sdk/service/game_service.h"

#include "content_sdk/base/utils.h"
#include "content_sdk/lumo_sdk.h"
#include "content_sdk/service/operation.h"
#include "platform/base/text.h"
#include "platform/device/device.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"

namespace tessaly::content_sdk {
namespace {

constexpr char kCdnProviderKey[] = "key_lumo_cdn_provider";
constexpr char kEngineDownloaderKey[] = "key_lumo_cdn_engine_downloader";
constexpr char kQueuedTracingKey[] = "key_lumo_queued_tracing";
/// In the order of `CallFamily`.
constexpr std::array kSamplingKeys = {"key_sampling_value_init", "key_sampling_value_refresh",
                                      "key_sampling_value_search", "key_sampling_value_content"};

void SaveInt(const char* key, int value) {
  Preferences::SetInt(key, value);
  Preferences::SaveSoon();
}

}  // namespace

GameService::GameService(LumoSDK& sdk, std::string deviceUniqueId)
    : logService(sdk.LogService()),
      content(*this, logService),
      deviceUniqueId(std::move(deviceUniqueId)),
      gameId(Preferences::GetString(kGameIdKey)),
      productCode(Preferences::GetString(kProductCodeKey)),
      mediaBaseUrl(SecureStore::GetString(SecureKey::MEDIA_BASE_URL)),
      cdnProvider(Preferences::GetString(kCdnProviderKey, CDNProvider::AWS)),
      useEngineDownloader(Preferences::GetInt(kEngineDownloaderKey) > 0),
      useQueuedTracing(Preferences::GetInt(kQueuedTracingKey) > 0) {
  SetEndpoint(LumoConstant::API_BASE_URL());
  for (size_t family = 0; family < kSamplingKeys.size(); ++family) {
    samplingValues[family] = Preferences::GetInt(kSamplingKeys[family]);
  }
  api.SetHeader("version", LumoVersion::VERSION).SetHeader("Cookie", Utils::BundleCookie());
  LumoDebug::Log("Constructor {}", api.DumpHeader());
  LumoDebug::Log("CDN Provider: {}", cdnProvider);
  SetupLocale();
  sdk.OnApplicationPaused.Add(&content, &ContentFetcher::OnAppPause);
}

std::string GameService::CurrentToken() const { return SecureStore::GetString(SecureKey::TOKEN); }
std::string GameService::RefreshToken() const { return SecureStore::GetString(SecureKey::REFRESH_TOKEN); }

void GameService::DownloadContent(std::string slotId, std::string songId, ResponseCallback<DownloadInfo> callback,
                                  ProgressCallback onProgress) {
  LumoDebug::Log("DownloadContent songId: {}, slotId: {}", songId, slotId);
  const Span span = OpenSpan(HoneycombEvents::LUMO_DOWNLOAD_CONTENT, CallFamily::Content);
  span->SetSongId(songId).SetDownloadMethod(Utils::GetDownloadMethod(useEngineDownloader));
  RunRoutine(this, Deliver(content.Fetch(std::move(slotId), std::move(songId), span, std::move(onProgress)), span,
                           "Download content has exception: ", std::move(callback)));
}

void GameService::SetOverrideData(std::string_view table, Delimiter delimiter) {
  overrides.SetOverrideData(table, delimiter, *OpenSpan(HoneycombEvents::LUMO_SET_OVERRIDE_DATA, CallFamily::Init));
}

Span GameService::OpenSpan(const char* name, CallFamily family) const {
  const Span span = std::make_shared<Activity>(name, deltaTimestamp);
  span->PresamplingWithValue(SamplingValue(family));
  return span;
}

void GameService::SetTracingHeader(const Activity& span) {
  using namespace TraceConstants;
  RemoveTracingHeader();
  if (span.IsFinished()) return;
  // The server's spans hang below this one, so its own id is their parent.
  const TraceData& trace = span.Trace();
  api.AddHeader(HEADER_HONEYCOMB_TRACE,
                fmt::format(HEADER_HONEYCOMB_TRACE_VALUES_FORMAT, trace.trace_id, trace.span_id))
      .AddHeader(HEADER_HONEYCOMB_TIMESTAMP, std::to_string(trace.startTime.UnixMilliseconds()));
}

void GameService::RemoveTracingHeader() {
  api.RemoveHeader(TraceConstants::HEADER_HONEYCOMB_TRACE);
  api.RemoveHeader(TraceConstants::HEADER_HONEYCOMB_TIMESTAMP);
}

void GameService::SetEndpoint(std::string url) {
  endpoint = std::move(url);
  LumoDebug::Log("Set endpoint: {}", endpoint);
  UpdateTokenHeader();
}

void GameService::SetRegionCode(std::string code) {
  regionCode = std::move(code);
  LumoDebug::Log("Set regionCode: {}", regionCode);
}

void GameService::SetupLocale() {
  const std::vector<std::string> parts = Split(Device::Locale(), '-');
  language = ToLower(parts.front()) + (parts.size() > 1 ? "-" + ToUpper(parts.back()) : "");
  LumoDebug::Log("Locale: {}", language);
}

void GameService::SetMediaBaseUrl(std::string url) {
  if (!url.ends_with('/') && !url.ends_with('\\')) url += '/';
  if (!url.starts_with("http://") && !url.starts_with("https://")) url.insert(0, "https://");
  mediaBaseUrl = std::move(url);
  LumoDebug::Log("Media Url: {}", mediaBaseUrl);
  SecureStore::SetString(SecureKey::MEDIA_BASE_URL, mediaBaseUrl);
}

void GameService::SetCDNProvider(std::string name) {
  cdnProvider = std::move(name);
  LumoDebug::Log("Set CDNProvider: {}", cdnProvider);
  Preferences::SetString(kCdnProviderKey, cdnProvider);
  Preferences::SaveSoon();
}

void GameService::SetUseEngineDownloader(bool on) {
  LumoDebug::Log("Set UseEngineDownloader: {}", BoolText(on));
  SaveInt(kEngineDownloaderKey, useEngineDownloader = on);
}

void GameService::SetUseQueuedTracing(bool on) {
  LumoDebug::Log("Set UseQueuedTracing: {}", BoolText(on));
  SaveInt(kQueuedTracingKey, useQueuedTracing = on);
}

void GameService::SetSamplingValue(CallFamily family, int value) {
  SaveInt(kSamplingKeys[size_t(family)], samplingValues[size_t(family)] = value);
}

void GameService::SetValueAndSavePrefs(const char* key, std::string value, std::string& field) {
  field = std::move(value);
  LumoDebug::Log("Set variable and save to Prefs, key: {}, value: {}", key, field);
  Preferences::SetString(key, field);
  Preferences::SaveSoon();
}

}  // namespace tessaly::content_sdk
