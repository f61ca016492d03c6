// The HTTP client of the content service. Every outcome of a call is a record; nothing is thrown.
#pragma once

#include <map>

#include "content_sdk/constants.h"
#include "platform/base/bytes.h"
#include "platform/time/routine.h"
#include "platform/time/time_span.h"
#include "platform/web/http.h"

namespace tessaly::content_sdk {

NAMED_ENUM(RestType, GET, POST, PUT, DELETE);

/// What an answer's headers say of the server's clock and tracing. Times are Unix milliseconds, not yet checked.
struct Observability {
  std::string current_timestamp;
  std::string x_honeycomb_process_timestamp;
  bool x_honeycomb_sampling_status = false;
  int x_honeycomb_sampling_value = 0;
};

struct HttpResponse {
  /// Never empty for a failure.
  std::string Problem() const { return ErrorMessage.empty() ? "The request timed out" : ErrorMessage; }

  std::string Data;
  int64_t Size = 0;    ///< As declared.
  int StatusCode = 0;  ///< 0 without an answer; 408 after the time-out.
  bool HasError = false;
  std::string ErrorMessage;  ///< Empty after the time-out.
  Observability observability;
};

class RestAPIHandlerAsync {
 public:
  static constexpr char kTokenHeader[] = "x-access-token";

  explicit RestAPIHandlerAsync(int timeoutMs = LumoConfiguration::TIME_OUT_HTTP_REQUEST)
      : RestAPIHandlerAsync(TimeSpan::FromMilliseconds(timeoutMs)) {}
  explicit RestAPIHandlerAsync(TimeSpan timeout) : timeout(timeout) {}

  // The headers go with every call. One that could break the request apart is logged and left out.
  RestAPIHandlerAsync& SetHeader(const std::string& key, const std::string& value);
  /// These keep a header that is already there.
  RestAPIHandlerAsync& AddHeader(const std::string& key, const std::string& value);
  RestAPIHandlerAsync& AddHeader(const std::string& key, const std::vector<std::string>& values);
  template <class Values>
  RestAPIHandlerAsync& AddHeader(const std::map<std::string, Values>& entries) {
    for (const auto& [key, values] : entries) {
      if (!WarnIfPresent(key)) AddHeader(key, values);
    }
    return *this;
  }
  void RemoveHeader(std::string_view key) { headers.Remove(key); }
  void ClearHeader() { headers = {}; }
  /// With the token masked.
  std::string DumpHeader() const;

  /// The request leaves when the task is awaited, with the headers of that moment.
  Task<HttpResponse> AsyncCallApi(std::string url, RestType type, std::string json = {}) const;
  Task<HttpResponse> AsyncCallApi(std::string url, RestType type, ByteView json) const {
    return AsyncCallApi(std::move(url), type, std::string(AsText(json)));
  }

 private:
  bool WarnIfPresent(const std::string& key) const;

  HttpHeaders headers;
  TimeSpan timeout;
};

}  // namespace tessaly::content_sdk
