#include "platform/services/cloud_client.h"

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/data/settings.h"
#include "platform/host/background.h"
#include "platform/services/sign_in/social_sdk.h"
#include "platform/web/url.h"
#include "platform/web/web_request.h"

namespace tessaly {
namespace {

using Done = std::function<void(CloudClient::Result)>;

CloudClient::Result Decode(const std::optional<std::string>& body) {
  if (!body) return {};
  if (Trim(*body) == "null") return {.failed = false};
  std::optional<ValueMap> value = Trim(*body).starts_with('{') ? TryFromJson<ValueMap>(*body) : std::nullopt;
  return {!value, std::move(value)};
}

void Complete(std::optional<std::string> body, Done done) {
  Background::Start([body = std::move(body), done = std::move(done)] { done(Decode(body)); });
}

}  // namespace

void CloudClient::OnAppPause(bool paused) { Log::Info("[Cloud] {}", paused ? "Paused" : "Resumed"); }

void CloudClient::CallFunction(std::string_view name, const ValueMap& parameters, Done done) const {
  if (!configuration) return Complete(std::nullopt, std::move(done));

  HttpHeaders headers{{"x-application-id", configuration->applicationId}, {"x-client-key", configuration->clientKey}};
  if (const auto& account = SocialSdk::Instance().CurrentAccessToken()) {
    headers.Add("Authorization", "Bearer " + account->token);
  }
  const std::string& base = configuration->serverUrl;
  const std::string url = base + (base.ends_with('/') ? "" : "/") + "functions/" + PercentEncode(name);
  WebRequest::PostJson(url, ToJson(parameters), headers, {.timeout = Settings::Get<float>("cloud.timeoutSeconds", 20)})
      .Then(Unowned([done = std::move(done)](const WebRequest& request) {
        Complete(request.Failed() ? std::nullopt : std::optional(request.Text()), done);
      }));
}

}  // namespace tessaly
