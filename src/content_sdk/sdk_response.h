// The envelope in which every operation of the SDK answers.
#pragma once

#include <optional>
#include <string>

#include "platform/base/callback.h"
#include "platform/base/enum.h"

namespace tessaly::content_sdk {

/// Callers meet 1000, 2001 to 2003, 3001 and 3002. The finer codes go on the operation's span.
NAMED_ENUM(ResultCode, Success = 1000, UnknowError = 2000, ExceptionFlow = 2001, InvalidAccessKey = 2002,
           DownloadFailure = 2003, TaskIsCanceled = 2004, TaskIsFaulted = 2005, InvalidUrl = 2006,
           LicenseOfflineRestriction = 3001, ContentNotFound = 3002, HttpResponseError = 3003,
           HttpIsUnauthorized = 3004);

/// Logs an error when a success is built with a failure's code, or the other way round.
void CheckResultCode(ResultCode code, bool meantAsSuccess);

template <class T>
class SdkResponse {
 public:
  SdkResponse(content_sdk::ResultCode code, std::string message) : code(code), message(std::move(message)) {
    CheckResultCode(code, false);
  }
  SdkResponse(content_sdk::ResultCode code, T data) : code(code), data(std::move(data)) { CheckResultCode(code, true); }

  content_sdk::ResultCode ResultCode() const { return code; }
  bool IsSuccess() const { return code < content_sdk::ResultCode::UnknowError; }
  const std::string& ErrorMessage() const { return message; }
  bool HasData() const { return data.has_value(); }
  /// Throws for a failure.
  const T& Data() const { return data.value(); }

 private:
  content_sdk::ResultCode code;
  std::string message;
  std::optional<T> data;
};

template <class T>
using ResponseCallback = Callback<const SdkResponse<T>&>;
template <class T>
using SuccessCallback = Callback<const T&>;
using ErrorCallback = Callback<const std::string&>;
/// From 0 to 1.
using ProgressCallback = Callback<float>;

}  // namespace tessaly::content_sdk
