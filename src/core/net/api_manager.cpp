/*
 * Finds the endpoint of a request record by the name of its class, turns the record into a form or
 * a JSON body and sends it from a coroutine. `Request` goes through `Send`, which leaves the time
 * limit to the web client and hands over the raw reply. `RequestWWW` polls for itself, counts its
 * own limit and hands over a `WWWResult`. Both look up the endpoint first through `Announce`, and
 * without one nothing is started. Endpoints must therefore be added before the first request of
 * their class.
 */
#include "core/net/api_manager.h"

#include "platform/time/stopwatch.h"

namespace tessaly::core {
namespace {

// The client's own limit for a whole request; it ends as "Processing the request Timed Out!".
constexpr float kClientTimeoutSeconds = 60;

// Words for the log only; the callback is decided separately in `Send`.
std::string DescribeEnd(const WebRequest& request) {
  switch (request.Outcome()) {
    case WebOutcome::Success:
      return "APIManager [RESPONSE] : " + request.Text();
    case WebOutcome::HttpError:
      return fmt::format(
          "APIManager Request Finished Successfully, but the server sent an error. Status Code: {}-{} Message: {}",
          request.Status(), StatusPhrase(request.Status()), request.Text());
    case WebOutcome::NetworkError:
      // The client's errors carry no trace of their own, so the line feed ends the line.
      return "Request Finished with Error! " + (request.Error().empty() ? "No Exception" : request.Error() + "\n");
    case WebOutcome::TimedOut:
      // A time-out before the first byte counts as a failed connection, a later one as a request
      // that took too long.
      return request.BytesReceived() == 0 ? "Connection Timed Out!" : "Processing the request Timed Out!";
    default:
      return "Request Aborted!";
  }
}

Task<void> Send(HttpRequest message, bool timed, Callback<float> progress, Callback<const HttpReply*> callback) {
  const Stopwatch watch = Stopwatch::StartNew();
  const WebRequest request = WebRequest::Send(message, {.timeout = kClientTimeoutSeconds});
  while (!request.IsDone()) {
    // For a GET the download is what takes time, for other methods the upload of the body.
    progress(message.method == "GET" ? request.Progress() : request.UploadProgress());
    co_await Seconds(APIManager::tick);
  }
  if (timed) Log::Info("APIManager response time : {}ms", watch.ElapsedMilliseconds());
  Log::Info("{}", DescribeEnd(request));
  callback(request.IsNetworkError() ? nullptr : &request.Reply());
}

}  // namespace

REGISTER_CLASS(APIManager);

void APIManager::AddUrl(const std::string& type, std::string url, std::string method) {
  // Adding the same class name again replaces its earlier address and method.
  urlMap[type] = {std::move(url), std::move(method)};
}

void APIManager::Request(const IAPIRequestData& data, Callback<const HttpReply*> callback,
                         Callback<float> processCallback, APIRequestType type) {
  const APIURLData* endpoint = Announce(data, EnumName(type));
  if (!endpoint) return;
  if (type == APIRequestType::WWWFORM) {
    // The record is turned into its body here, before the coroutine first waits, because `data` is
    // only a reference and may be gone by the next tick. The endpoint is copied into the coroutine
    // for the same reason: a later `AddUrl` can't change a request under way.
    StartRoutine(C_Request(data.ToWwwForm(), *endpoint, std::move(processCallback), std::move(callback)));
  } else if (type == APIRequestType::JSON) {
    StartRoutine(C_Request(data.ToJson(), *endpoint, std::move(processCallback), std::move(callback)));
  }
}

void APIManager::RequestWWW(const IAPIRequestData& data, Callback<const WWWResult&> callback,
                            Callback<float> processCallback) {
  if (const APIURLData* endpoint = Announce(data, "WWW")) {
    // Only the address is passed on; the endpoint's registered method plays no part, since this
    // way always posts.
    StartRoutine(C_RequestWWW(data.ToWwwForm(), endpoint->url, std::move(callback), std::move(processCallback)));
  }
}

Routine APIManager::C_Request(WebForm form, APIURLData endpoint, Callback<float> processCallback,
                              Callback<const HttpReply*> callback) {
  // An endpoint registered with an empty address ends at once with a null reply, and no request is
  // sent.
  if (endpoint.url.empty()) co_return callback(nullptr);
  HttpRequest message{.method = endpoint.httpMethod, .url = endpoint.url};
  form.WriteTo(message);
  co_await Send(std::move(message), true, std::move(processCallback), std::move(callback));
}

Routine APIManager::C_Request(std::string body, APIURLData endpoint, Callback<float> processCallback,
                              Callback<const HttpReply*> callback) {
  if (endpoint.url.empty()) co_return callback(nullptr);
  HttpRequest message{.method = endpoint.httpMethod, .url = endpoint.url, .body = std::move(body)};
  message.headers.Set("Content-Type", "application/json");
  co_await Send(std::move(message), false, std::move(processCallback), std::move(callback));
}

Routine APIManager::C_RequestWWW(WebForm form, std::string url, Callback<const WWWResult&> callback,
                                 Callback<float> processCallback) {
  const WebRequest request = WebRequest::Post(url, form);
  for (float ticks = 0; !request.IsDone();) {
    processCallback(request.UploadProgress());
    co_await Seconds(tick);
    // Each wait adds one tick, so with 0.1 and a limit of 60 the request is given up after about
    // 600 looks. The limit is tested before `IsDone` is asked again, so a request that ends during
    // the very last wait still counts as timed out.
    if ((ticks += tick) < wwwTimeOutTick) continue;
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
  // A failed request passes on its text as well as its error, so the caller can read what the
  // server answered.
  callback({request.Failed() ? WWWResultType::FAILED : WWWResultType::SUCCESS, request.Error(), request.Text()});
}

void APIManager::OnCreated() {
  // Leaves before `instance` is touched, so the first component stays the one in use.
  if (instance) return GetNode().Destroy();
  instance = this;
}

const APIURLData* APIManager::Announce(const IAPIRequestData& data, std::string_view kind) const {
  // `typeid` on a reference to a polymorphic class gives the object's real class, so a record
  // passed as `IAPIRequestData` is found under its own name.
  const auto endpoint = urlMap.find(TypeName(typeid(data)));
  if (endpoint == urlMap.end()) {
    Log::Error("APIManager can not request cause you did not init this type yet");
    return nullptr;
  }
  Log::Info("APIManager: [REQUEST][{}][{}] : {}", kind, endpoint->second.url, data.ToJson());
  // Points into the map. Adding other classes doesn't move the entry, but a later `AddUrl` for the
  // same class changes what it points to.
  return &endpoint->second;
}

}  // namespace tessaly::core
