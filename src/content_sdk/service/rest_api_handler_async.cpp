/*
 * Sends one request to the service and turns whatever happens into an HttpResponse. The handler
 * keeps a set of headers that is copied into each request, so they must be set before the call is
 * awaited. AsyncCallApi checks the connection, builds and sends the request, and lets ResponseOf
 * sort the outcome into time-out, failure or answer. Tracing values are read from the headers only
 * for an answer.
 */
#include "content_sdk/service/rest_api_handler_async.h"

#include "content_sdk/base/lumo_debug.h"
#include "content_sdk/base/utils.h"
#include "content_sdk/tracing/trace_names.h"
#include "platform/base/text.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk {
namespace {

constexpr int kTimeoutStatus = 408;

Observability ReadObservability(const HttpHeaders& headers) {
  using namespace LumoExtensionMethods;
  std::string processTime = Get_StringValue(headers, TraceConstants::HEADER_HONEYCOMB_TIMESTAMP);
  // A 16-digit time in microseconds such as "1700000000123456" becomes "1700000000123". Texts of
  // up to 15 characters pass unchanged, and nothing here checks that they are digits.
  if (processTime.size() > 15) processTime.resize(13);  // A finer time, cut down to milliseconds.
  return {Get_StringValue(headers, "current-timestamp"), processTime,
          Get_BoolValue(headers, "x-honeycomb-sampling-status"), Get_IntValue(headers, "x-honeycomb-sampling-value")};
}

HttpResponse Failure(std::string_view tag, std::string_view url, int status, std::string message) {
  LumoDebug::Warning("{}Sending error, api: {}\nException: {}", tag, url, message);
  return {.StatusCode = status, .HasError = true, .ErrorMessage = std::move(message)};
}

HttpResponse ResponseOf(const WebRequest& request, std::string_view tag) {
  // Leaves ErrorMessage empty, which Problem() reads as a time-out, and skips the warning that
  // Failure logs.
  if (request.Outcome() == WebOutcome::TimedOut) return {.StatusCode = kTimeoutStatus, .HasError = true};
  if (request.Failed()) return Failure(tag, request.Address(), request.Status(), request.Error());
  return {.Data = request.Text(),
          .Size = request.Reply().DeclaredLength().value_or(0),
          .StatusCode = request.Status(),
          .observability = ReadObservability(request.Reply().headers)};
}

}  // namespace

RestAPIHandlerAsync& RestAPIHandlerAsync::SetHeader(const std::string& key, const std::string& value) {
  // AddHeader keeps a header that is already there, so the old one has to go first. If the new
  // value is invalid, the key ends up with no header.
  RemoveHeader(key);
  return AddHeader(key, value);
}

RestAPIHandlerAsync& RestAPIHandlerAsync::AddHeader(const std::string& key, const std::string& value) {
  if (!HttpHeaders::IsValid(key, value)) {
    LumoDebug::Error("Cannot add header, key: {}", key);
  } else if (!headers.Has(key)) {
    headers.Add(key, value);
  }
  return *this;
}

RestAPIHandlerAsync& RestAPIHandlerAsync::AddHeader(const std::string& key, const std::vector<std::string>& values) {
  return AddHeader(key, Join(values, ", "));
}

bool RestAPIHandlerAsync::WarnIfPresent(const std::string& key) const {
  if (headers.Has(key)) LumoDebug::Log("header : {} is already existed in HttpClient request", key);
  return headers.Has(key);
}

std::string RestAPIHandlerAsync::DumpHeader() const {
  std::string text = fmt::format("Header({})\n", headers.size());
  for (const auto& [name, value] : headers) {
    // The name is compared without regard to case, so the token is masked however its header was
    // spelled.
    text += fmt::format("    {} = {{ {} }}\n", name, EqualsIgnoreCase(name, kTokenHeader) ? "****" : value);
  }
  return text;
}

Task<HttpResponse> RestAPIHandlerAsync::AsyncCallApi(std::string url, RestType type, std::string json) const {
  const std::string tag = fmt::format("[{}] ", Utils::RandomCode(2));
  if (!Utils::IsInternetReachable()) {
    const std::string problem = "No internet connection to call api";
    LumoDebug::Error("{}{}", tag, problem);
    co_await NextFrame();  // Callers count on an answer never coming inside their call.
    co_return Failure(tag, url, 0, problem);
  }

  // A value outside the enum is sent as a GET.
  if (type < RestType::GET || type > RestType::DELETE) type = RestType::GET;
  HttpRequest outgoing{EnumName(type), url, headers};
  LumoDebug::Log("{}Call Api {} {}", tag, outgoing.method, url);
  // A POST gets the JSON type even with an empty body, a PUT only with a non-empty one, and a body
  // passed with GET or DELETE is dropped. The type is set on this request's headers, not on the
  // handler's.
  if (type == RestType::POST || (type == RestType::PUT && !json.empty())) {
    outgoing.headers.Set("Content-Type", "application/json");
    outgoing.body = std::move(json);
  }
  const WebRequest request = WebRequest::Send(std::move(outgoing), {.timeout = float(timeout.TotalSeconds())});
  co_await request;

  HttpResponse response = ResponseOf(request, tag);
  // The other methods' answers hold tokens.
  if (type == RestType::GET && !response.HasError) LumoDebug::Log("{}Response data: {}", tag, response.Data);
  co_return response;
}

}  // namespace tessaly::content_sdk
