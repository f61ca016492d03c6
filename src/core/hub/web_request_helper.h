// The JSON requests of the hub's services. They set no time-out of their own. Main thread only.
#pragma once

#include "platform/reflect/reflect.h"
#include "platform/time/routine.h"

namespace tessaly::core {

/// The body with which the services report a failure. Its fields are empty when the body was something else.
struct ErrorResponseData {
  static void Reflect(Type<ErrorResponseData>& type);

  std::string error;
  std::string message;
  std::string statusCode;
};

/// Exactly one of the two is set.
struct ResponseData {
  Value data;  ///< The body as a `std::string`, or a picture as a `std::shared_ptr<Sprite>`.
  std::optional<ErrorResponseData> error;
};

struct LocalData {
  static void Reflect(Type<LocalData>& type) { type.Field("fbName", &LocalData::fbName); }

  std::string fbName;
};

/// The caller starts the routines on a component of its own, and awaits the tasks.
namespace WebRequestHelper {

/// Sends the token as a bearer, unless it is empty.
Routine Get(std::string url, Callback<const ResponseData&> callback, std::string token = {});
/// Sends `apiToken` as the header "api-token", even when it is empty.
Routine Post(std::string url, std::string body, Callback<const ResponseData&> callback, std::string apiToken = {});
Task<ResponseData> Put(std::string url, std::string token, std::string body);
Task<ResponseData> DownloadImage(std::string url);

/// Also logs the message as an error.
ErrorResponseData ParseError(std::string_view text);

}  // namespace WebRequestHelper

namespace ExtensionMethods {

/// Waits, without a value, until the engine's operation is done.
template <class T>
requires requires(const T& operation) { operation.IsDone(); }
Wait GetAwaiter(const T& operation) { return operator co_await(operation); }

}  // namespace ExtensionMethods

}  // namespace tessaly::core
