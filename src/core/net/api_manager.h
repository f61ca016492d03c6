// Sends a request record to the endpoint that is registered for its class. Main thread only.
#pragma once

#include <unordered_map>

#include "platform/scene/component.h"
#include "platform/web/web_request.h"

namespace tessaly::core {

class IAPIRequestData {
 public:
  virtual ~IAPIRequestData() = default;
  virtual std::string ToJson() const = 0;
  virtual WebForm ToWwwForm() const = 0;
};

NAMED_ENUM(APIRequestType, WWWFORM, JSON);
NAMED_ENUM(WWWResultType, SUCCESS, FAILED, TIME_OUT);

struct APIURLData {
  std::string url;
  std::string httpMethod;
};

struct WWWResult {
  bool IsSuccess() const { return type == WWWResultType::SUCCESS; }

  WWWResultType type = WWWResultType::SUCCESS;
  std::string error;
  std::string text;
};

struct ChangedData {
  int AddedData() const { return NewData - OldData; }

  int OldData = 0;
  int NewData = 0;
};

struct VelNativeHelper {};

/// The first one in a scene is the instance; a later one destroys its node. A record of a class without an endpoint is
/// refused with an error line and no callback. Progress is reported ten times a second.
class APIManager : public Component {
 public:
  static Ref<APIManager> Instance() { return instance; }

  /// `type` is the name of the record's class, without namespaces.
  void AddUrl(const std::string& type, std::string url, std::string method);

  /// The callback gets the server's reply whatever its status, or null when none came.
  void Request(const IAPIRequestData& data, Callback<const HttpReply*> callback, Callback<float> processCallback,
               APIRequestType type);
  /// Always a form post, given up after `wwwTimeOutTick` seconds of game time.
  void RequestWWW(const IAPIRequestData& data, Callback<const WWWResult&> callback, Callback<float> processCallback);

  /// Game seconds between two looks at a form post, and how many of them it may take in all.
  static inline float tick = 0.1f;
  static inline float wwwTimeOutTick = 60;

 private:
  void OnCreated() override;
  /// The client's two bodies: form fields, which are also timed, or the bytes of a JSON text.
  static Routine C_Request(WebForm form, APIURLData endpoint, Callback<float> processCallback,
                           Callback<const HttpReply*> callback);
  static Routine C_Request(std::string body, APIURLData endpoint, Callback<float> processCallback,
                           Callback<const HttpReply*> callback);
  static Routine C_RequestWWW(WebForm form, std::string url, Callback<const WWWResult&> callback,
                              Callback<float> processCallback);
  /// Logs the request, or that it has no endpoint.
  const APIURLData* Announce(const IAPIRequestData& data, std::string_view kind) const;

  static inline Ref<APIManager> instance;

  std::unordered_map<std::string, APIURLData> urlMap;
};

}  // namespace tessaly::core
