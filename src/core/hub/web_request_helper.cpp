#include "core/hub/web_request_helper.h"

#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/graphics/sprite.h"
#include "platform/web/web_request.h"

namespace tessaly::core {

void ErrorResponseData::Reflect(Type<ErrorResponseData>& type) {
  type.Field("error", &ErrorResponseData::error)
      .Field("message", &ErrorResponseData::message)
      .Field("statusCode", &ErrorResponseData::statusCode);
}

namespace WebRequestHelper {
namespace {

/// With no `data`, the request counts as failed.
ResponseData Conclude(const WebRequest& request, std::string_view name, Value data) {
  if (request.Failed() || data.IsNone()) return {.error = ParseError(request.Text())};
  Log::Info("{} complete!", name);
  return {.data = std::move(data)};
}

WebRequest SendJson(std::string method, std::string url, std::string body, HttpHeaders::Line credential) {
  HttpHeaders headers{{"Content-Type", "application/json"}, std::move(credential)};
  return WebRequest::Send({std::move(method), std::move(url), std::move(headers), std::move(body)});
}

}  // namespace

Routine Get(std::string url, Callback<const ResponseData&> callback, std::string token) {
  HttpRequest message{.url = std::move(url)};
  if (!token.empty()) message.headers.Add("Authorization", "bearer " + token);
  const WebRequest request = WebRequest::Send(std::move(message));
  co_await request;
  callback(Conclude(request, "GET", request.Text()));
}

Routine Post(std::string url, std::string body, Callback<const ResponseData&> callback, std::string apiToken) {
  const WebRequest request = SendJson("POST", std::move(url), std::move(body), {"api-token", apiToken});
  co_await request;
  callback(Conclude(request, "POST", request.Text()));
}

Task<ResponseData> Put(std::string url, std::string token, std::string body) {
  const WebRequest request = SendJson("PUT", std::move(url), std::move(body), {"Authorization", "bearer " + token});
  co_await ExtensionMethods::GetAwaiter(request);
  co_return Conclude(request, "PUT", request.Text());
}

Task<ResponseData> DownloadImage(std::string url) {
  const WebRequest request = WebRequest::Get(std::move(url));
  co_await ExtensionMethods::GetAwaiter(request);
  co_return Conclude(request, "Download img", Sprite::Decode(request.Reply().body));
}

ErrorResponseData ParseError(std::string_view text) {
  const ErrorResponseData error = TryFromJson<ErrorResponseData>(text).value_or(ErrorResponseData());
  Log::Error("{}", error.message);
  return error;
}

}  // namespace WebRequestHelper
}  // namespace tessaly::core
