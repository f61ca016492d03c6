#include "core/net/api_manager.h"

#include "platform/time/stopwatch.h"

namespace tessaly::core {
namespace {

constexpr float kTick = 0.1f;
constexpr float kTimeoutSeconds = 60;

std::string DescribeEnd(const WebRequest& request) {
  switch (request.Outcome()) {
    case WebOutcome::Success:
      return "APIManager [RESPONSE] : " + request.Text();
    case WebOutcome::HttpError:
      return fmt::format(
          "APIManager Request Finished Successfully, but the server sent an error. Status Code: {}-{} Message: {}",
          request.Status(), StatusPhrase(request.Status()), request.Text());
    case WebOutcome::NetworkError:
      return "Request Finished with Error! " + (request.Error().empty() ? "No Exception" : request.Error());
    case WebOutcome::TimedOut:
      return request.BytesReceived() == 0 ? "Connection Timed Out!" : "Processing the request Timed Out!";
    default:
      return "Request Aborted!";
  }
}

Routine Send(HttpRequest message, bool timed, Callback<float> progress, Callback<const HttpReply*> callback) {
  const Stopwatch watch = Stopwatch::StartNew();
  const WebRequest request = WebRequest::Send(message, {.timeout = kTimeoutSeconds});
  while (!request.IsDone()) {
    progress(message.method == "GET" ? request.Progress() : request.UploadProgress());
    co_await Seconds(kTick);
  }
  if (timed) Log::Info("APIManager response time : {}ms", watch.ElapsedMilliseconds());
  Log::Info("{}", DescribeEnd(request));
  callback(request.IsNetworkError() ? nullptr : &request.Reply());
}

Routine PostForm(WebRequest request, Callback<float> progress, Callback<const WWWResult&> callback) {
  for (float waited = 0; !request.IsDone();) {
    progress(request.UploadProgress());
    co_await Seconds(kTick);
    if ((waited += kTick) < kTimeoutSeconds) continue;
    Log::Error("APIManager: [RESPONSE] ERROR: TIMEOUT");
    callback({.type = WWWResultType::TIME_OUT});
    co_return;
  }
  if (request.Failed()) {
    Log::Error("APIManager: [RESPONSE] ERROR: {}", request.Error());
    Log::Error("APIManager: [RESPONSE] ERROR's content: {}", request.Text());
  } else {
    Log::Info("APIManager: [RESPONSE] :{}", request.Text());
  }
  callback({request.Failed() ? WWWResultType::FAILED : WWWResultType::SUCCESS, request.Error(), request.Text()});
}

}  // namespace

REGISTER_CLASS(APIManager);

void APIManager::AddUrl(const std::string& type, std::string url, std::string method) {
  urlMap[type] = {std::move(url), std::move(method)};
}

void APIManager::Request(const IAPIRequestData& data, Callback<const HttpReply*> callback,
                         Callback<float> processCallback, APIRequestType type) {
  const APIURLData* endpoint = Announce(data, EnumName(type));
  if (!endpoint) return;
  if (endpoint->url.empty()) return callback(nullptr);

  HttpRequest message{.method = endpoint->httpMethod, .url = endpoint->url};
  const bool isForm = type == APIRequestType::WWWFORM;
  if (isForm) {
    data.ToWwwForm().WriteTo(message);
  } else {
    message.headers.Set("Content-Type", "application/json");
    message.body = data.ToJson();
  }
  StartRoutine(Send(std::move(message), isForm, std::move(processCallback), std::move(callback)));
}

void APIManager::RequestWWW(const IAPIRequestData& data, Callback<const WWWResult&> callback,
                            Callback<float> processCallback) {
  if (const APIURLData* endpoint = Announce(data, "WWW")) {
    StartRoutine(PostForm(WebRequest::Post(endpoint->url, data.ToWwwForm()), processCallback, callback));
  }
}

void APIManager::OnCreated() {
  if (instance) return GetNode().Destroy();
  instance = this;
}

const APIURLData* APIManager::Announce(const IAPIRequestData& data, std::string_view kind) const {
  const auto endpoint = urlMap.find(TypeName(typeid(data)));
  if (endpoint == urlMap.end()) {
    Log::Error("APIManager can not request cause you did not init this type yet");
    return nullptr;
  }
  Log::Info("APIManager: [REQUEST][{}][{}] : {}", kind, endpoint->second.url, data.ToJson());
  return &endpoint->second;
}

}  // namespace tessaly::core
