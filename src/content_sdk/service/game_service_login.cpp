// Logging in to the content service, and keeping the login alive.
#include "content_sdk/analytics/environment.h"
#include "content_sdk/analytics/log_service.h"
#include "content_sdk/service/game_service.h"
#include "content_sdk/service/operation.h"
#include "platform/storage/secure_store.h"
#include "platform/time/time.h"

namespace tessaly::content_sdk {
namespace {

constexpr double kRenewalSeconds = 15;
constexpr char kCdnProviderHeader[] = "cdn-provider";
constexpr char kTokenIssuerKey[] = "@Lumo_cached_token_issuer@";

/// A login that arrives after the wait is still taken; only the call that waited goes on without it.
template <class Login>
Task<bool> AwaitRenewal(Answer<SdkResponse<Login>> answer) {
  const double deadline = Time::Real() + kRenewalSeconds;
  const Until answeredOrLate([&] { return answer.IsDone() || Time::Real() >= deadline; });
  co_await answeredOrLate;
  co_return answer.IsDone() && answer->IsSuccess();
}

}  // namespace

bool GameService::IsLoginOfAnotherServer() const {
  const std::string issuer = SecureStore::GetString(kTokenIssuerKey);
  return !issuer.empty() && issuer != endpoint;
}

// Kept so that a token never reaches a server that did not issue it (a secret sent to the wrong peer).
void GameService::UpdateTokenHeader() {
  api.RemoveHeader(api.kTokenHeader);
  if (!IsLoginOfAnotherServer()) api.AddHeader(api.kTokenHeader, CurrentToken());
}

template <class Login>
Login GameService::AcceptLogin(const std::string& server, const HttpResponse& response, Activity& span) {
  span.SetDownloadCDN(Utils::GetCDNInformation(mediaBaseUrl));
  if (response.HasError) Abandon(span, ResultCode::HttpResponseError, response.Problem(), response.Problem());
  Login login = ParseBody<Login>(response.Data);
  // Kept so that a login that gave no token is not reported as a success.
  if (login.token.empty()) throw Error("The answer holds no token");
  if (server != endpoint) throw Error("The server was switched before its answer came");

  SecureStore::SetString(kTokenIssuerKey, server);
  SecureStore::SetString(SecureKey::TOKEN, login.token);
  SecureStore::SetString(SecureKey::REFRESH_TOKEN, login.refresh_token);
  SetMediaBaseUrl(login.media);
  UpdateTokenHeader();
  span.SetDownloadCDN(Utils::GetCDNInformation(mediaBaseUrl));
  return login;
}

void GameService::Init(std::string key, ResponseCallback<InitResponse> callback, const Span& parent) {
  using HoneycombEvents::LUMO_INIT;
  const Span span = parent ? parent->CreateChild(LUMO_INIT) : OpenSpan(LUMO_INIT, CallFamily::Init);
  span->SetCDNName(cdnProvider).SetRegionCode(regionCode);
  if (key.empty()) {
    LumoDebug::Error("Init SDK error: Empty access key");
    span->FinishWith(ResultCode::InvalidAccessKey, "Empty or null access key");
    return callback({ResultCode::InvalidAccessKey, std::string("Empty or null acccess key")});
  }
  accessKey = std::move(key);
  RunRoutine(this, Deliver(SendInit(span), span, "Init task has exception: ", std::move(callback)));
}

Task<SdkResponse<InitResponse>> GameService::SendInit(Span span) {
  const std::string server = endpoint;
  const std::string url = server + "/init";
  const std::string body = ToJson(InitRequest{accessKey, deviceUniqueId, regionCode});
  const Span call = span->CreateChild(HoneycombEvents::LUMO_CALL_API);
  SetTracingHeader(call->SetEndpoint(url));
  api.SetHeader(kCdnProviderHeader, cdnProvider);
  const HttpResponse response = co_await api.AsyncCallApi(url, RestType::POST, body);
  call->SetStatusCode(response.StatusCode);

  InitResponse login;
  try {
    login = AcceptLogin<InitResponse>(server, response, *span);
  } catch (const std::exception& failure) {
    ReportInit(url, failure.what());
    throw;
  }
  gameName = login.game;
  SetGameId(login.game_id);
  SetProductCode(login.product_code);
  SetSamplingValue(CallFamily::Init, response.observability.x_honeycomb_sampling_value);
  TraceServerTime(*call, response.observability, span->IsRoot());
  if (const std::optional<DateTime> serverNow = ParseServerTime(response.observability.current_timestamp)) {
    deltaTimestamp = (*serverNow - DateTime::UtcNow()).ticks;
  }
  ReportInit(url, "");
  co_return Succeed(*span, std::move(login));
}

void GameService::ReportInit(const std::string& url, const std::string& failureReason) const {
  logService.SendEvent_Init({.honeycomb_version = SDKInfo().honeycomb_lib_version,
                             .endpoint_path = url,
                             .endpoint_hostname = Utils::GetHost(url),
                             .game_id = gameId,
                             .game_name = gameName,
                             .product_code = productCode,
                             .media_base_url = mediaBaseUrl,
                             .cdn_provider = cdnProvider,
                             .use_engine_downloader = useEngineDownloader,
                             .failure_reason = failureReason});
}

void GameService::Refresh(ResponseCallback<RefreshResponse> callback, const Span& parent) {
  using HoneycombEvents::LUMO_REFRESH;
  LumoDebug::Log("Refresh token");
  const Span span = parent ? parent->CreateChild(LUMO_REFRESH) : OpenSpan(LUMO_REFRESH, CallFamily::Refresh);
  span->SetCDNName(cdnProvider);
  RunRoutine(this, Deliver(SendRefresh(span), span, "Refresh token has exception: ", std::move(callback)));
}

Task<SdkResponse<RefreshResponse>> GameService::SendRefresh(Span span) {
  const std::string server = endpoint;
  const std::string url = server + "/refresh";
  const std::string body = ToJson(RefreshRequest{IsLoginOfAnotherServer() ? "" : RefreshToken()});
  api.SetHeader(kCdnProviderHeader, cdnProvider);
  const HttpResponse response = co_await api.AsyncCallApi(url, RestType::POST, body);

  auto login = AcceptLogin<RefreshResponse>(server, response, *span);
  SetSamplingValue(CallFamily::Refresh, response.observability.x_honeycomb_sampling_value);
  TraceServerTime(*span, response.observability, span->IsRoot());
  co_return Succeed(*span, std::move(login));
}

Task<bool> GameService::RefreshAsync(Span parent) {
  const Answer<SdkResponse<RefreshResponse>> answer;
  Refresh(answer.Receiver(), parent);
  const bool renewed = co_await AwaitRenewal(answer);
  LumoDebug::LogIf(renewed, "Got Unauthorized and refresh token successfully");
  LumoDebug::WarningIf(!renewed, "Calling Refresh Token Failed");
  co_return renewed;
}

Task<bool> GameService::InitAsync(Span parent) {
  const Answer<SdkResponse<InitResponse>> answer;
  Init(accessKey, answer.Receiver(), parent);
  const bool renewed = co_await AwaitRenewal(answer);
  LumoDebug::LogIf(renewed, "Got Unauthorized because of expired tokens and reInit successfully");
  if (!renewed && answer.IsDone()) LumoDebug::Warning("Tokens are expired. Error message: {}", answer->ErrorMessage());
  co_return renewed;
}

Task<HttpResponse> GameService::ExecuteApi(std::string url, RestType type, Span parent) {
  const std::string server = endpoint;
  HttpResponse response = co_await api.AsyncCallApi(url, type);
  if (response.StatusCode != 401 || server != endpoint) co_return response;

  const bool refreshed = co_await RefreshAsync(parent);
  if (!refreshed) co_await InitAsync(parent);
  // After a switch the repeat would carry the new server's token to the old one.
  if (server == endpoint) response = co_await api.AsyncCallApi(url, type);
  co_return response;
}

void GameService::UpdateEndpointAndAccessKey(std::string newBaseUrl, std::string newGameKey, ErrorCallback error,
                                             Callback<> success) {
  SetEndpoint(std::move(newBaseUrl));
  Init(std::move(newGameKey), Unowned([error, success](const SdkResponse<InitResponse>& response) {
         response.IsSuccess() ? success() : error(response.ErrorMessage());
       }));
}

}  // namespace tessaly::content_sdk
