/*
 * Implements the request handle as a thin layer over a shared Exchange. The factory methods shape
 * an HttpRequest and go through Send to the Web system, while the other methods read or change the
 * exchange that all copies of the handle share.
 */
#include "platform/web/web_request.h"

#include "platform/web/exchange.h"
#include "platform/web/web.h"

namespace tessaly {

// Even an empty handle gets an exchange, so the getters have something to read.
WebRequest::WebRequest() : exchange(std::make_shared<Exchange>()) { Abort(); }

WebRequest WebRequest::Send(HttpRequest request, WebOptions options) {
  return Engine::Use<Web>().Start(std::move(request), std::move(options));
}

WebRequest WebRequest::Get(std::string url, WebOptions options) {
  return Send({.url = std::move(url)}, std::move(options));
}

WebRequest WebRequest::Post(std::string url, const WebForm& form, WebOptions options) {
  HttpRequest request{.method = "POST", .url = std::move(url)};
  form.WriteTo(request);
  return Send(std::move(request), std::move(options));
}

WebRequest WebRequest::PostJson(std::string url, std::string json, HttpHeaders headers, WebOptions options) {
  headers.Set("Content-Type", "application/json");
  return Send({"POST", std::move(url), std::move(headers), std::move(json)}, std::move(options));
}

WebRequest& WebRequest::Then(Callback<const WebRequest&> onDone) {
  exchange->onDone = std::move(onDone);
  // Set even when the callback is empty, which is all that Detach relies on: Web::Run then spares
  // the request after its last outside handle is gone.
  exchange->detached = true;
  return *this;
}

WebRequest& WebRequest::OnProgress(Callback<const WebRequest&> onProgress) {
  // Unlike Then, this does not detach; a request with only a progress callback still ends when its
  // handles are dropped.
  exchange->onProgress = std::move(onProgress);
  return *this;
}

void WebRequest::Abort() { exchange->Cut(WebOutcome::Aborted); }
void WebRequest::SetTimeout(float seconds) { exchange->timeout = seconds; }

WebOutcome WebRequest::Outcome() const { return exchange->outcome; }
const std::string& WebRequest::Error() const { return exchange->error; }
const std::string& WebRequest::Address() const { return exchange->address; }
const HttpReply& WebRequest::Reply() const { return exchange->reply; }
std::int64_t WebRequest::BytesReceived() const { return exchange->received; }
// Failed and aborted requests read 1 as well, so a full bar does not mean success.
float WebRequest::Progress() const { return IsDone() ? 1 : exchange->progress; }
float WebRequest::UploadProgress() const { return IsDone() ? 1 : exchange->uploadProgress; }

}  // namespace tessaly
