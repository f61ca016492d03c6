/*
 * Logs an error when a response's code contradicts the kind of response being built, and lets
 * construction go on.
 */
#include "content_sdk/sdk_response.h"

#include "platform/base/log.h"

namespace tessaly::content_sdk {

void CheckResultCode(ResultCode code, bool meantAsSuccess) {
  // `UnknowError` itself counts as a failure.
  if ((code < ResultCode::UnknowError) == meantAsSuccess) return;
  Log::Error(
      "Something wrong. This constructor is designed for {} response. The statusCode must be {} than "
      "ResultCode.UnknowError(UnknowError)",
      meantAsSuccess ? "success" : "error", meantAsSuccess ? "lass" : "larger");
}

}  // namespace tessaly::content_sdk
