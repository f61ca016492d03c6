// What the service client's operations share: one answer whatever happens, and the tracing of a call.
#pragma once

#include "content_sdk/base/lumo_debug.h"
#include "content_sdk/service/rest_api_handler_async.h"
#include "content_sdk/tracing/activity.h"
#include "platform/base/error.h"

namespace tessaly::content_sdk {

/// Finishes the span with a failure, and gives the same as an answer.
template <class T>
SdkResponse<T> Fail(Activity& span, ResultCode code, const std::string& message,
                    Activity::Place caller = Activity::Place::current()) {
  span.FinishWith(code, message, caller);
  return {code, message};
}

template <class T>
SdkResponse<T> Succeed(Activity& span, T data) {
  span.FinishWith(ResultCode::Success);
  return {ResultCode::Success, std::move(data)};
}

/// Records the finer code on the span, and leaves the operation; its caller is told `ExceptionFlow` and `message`.
[[noreturn]] inline void Abandon(Activity& span, ResultCode code, const std::string& spanMessage,
                                 const std::string& message, Activity::Place caller = Activity::Place::current()) {
  span.FinishWith(code, spanMessage, caller);
  throw Error("{}", message);
}

/// Runs an operation and calls back once. An exception from it is logged after `failureLead` and becomes the answer.
template <class T>
Routine Deliver(Task<SdkResponse<T>> operation, Span span, const char* failureLead, ResponseCallback<T> callback) {
  std::optional<SdkResponse<T>> response;
  try {
    response = co_await operation;
  } catch (const std::exception& failure) {
    LumoDebug::Warning("{}{}", failureLead, failure.what());
    response = Fail<T>(*span, ResultCode::ExceptionFlow, failure.what());
  }
  callback(*response);
}

/// Throws, with the reason, for a body that is not the record.
template <class T>
T ParseBody(const std::string& body) {
  if (body.empty()) throw Error("Json return should not be null or empty, please double check API params.");
  std::optional<T> record = TryFromJson<T>(body);
  if (!record) throw Error("Error with parsing json, json length: {}", body.size());
  return std::move(*record);
}

/// 0 for a transfer that took no measurable time.
int BytesPerSecond(int64_t bytes, int64_t milliseconds);

/// None for a header that is no whole number of Unix milliseconds, or lies outside the calendar.
std::optional<DateTime> ParseServerTime(std::string_view header);

/// When the server says at what time it took the call, adds that as a span under `call` and, with `adoptSampling`, lets
/// the server's sampling decision hold for the whole trace.
void TraceServerTime(Activity& call, const Observability& values, bool adoptSampling = true);

}  // namespace tessaly::content_sdk
