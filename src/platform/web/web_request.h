// A request on its way to a server: await it, poll it, or give it a callback. Main thread only.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/bytes.h"
#include "platform/base/callback.h"
#include "platform/web/form.h"
#include "platform/web/http.h"

namespace tessaly {

struct Exchange;

enum class WebOutcome {
  Pending,
  Success,
  HttpError,     ///< The server answered, with a status outside 200 to 299. The body is there to be read.
  NetworkError,  ///< A bad address, no connection, a broken transfer, a missing file, a reply that is too large.
  TimedOut,
  Aborted,
};

struct WebOptions {
  /// Seconds of real time for the whole request; 0 waits for ever.
  float timeout = 0;
  /// Streams a successful body into this file, which is replaced only once the body is whole.
  std::filesystem::path saveTo{};
  std::size_t maxBytes = 64 << 20;
  /// Seconds for reaching the server; running out of them is a network error.
  int connectTimeout = 30;
};

/// A handle: copies share the request, and dropping the last one aborts it unless `Then` or `Detach` was called.
/// What it reports changes between frames only, so a request is never done inside the call that made it.
///
///     const WebRequest request = WebRequest::Get("{server}/config/gameversion.txt", {.timeout = 10});
///     co_await request;
///     if (!request.Failed()) Use(request.Text());
class WebRequest {
 public:
  /// No request: done, and aborted.
  WebRequest();

  /// An address is http, https or "file://" + a path as it stands, and may start with "{server}". Nothing is thrown: a
  /// bad address ends as a network error.
  [[nodiscard]] static WebRequest Send(HttpRequest request, WebOptions options = {});
  [[nodiscard]] static WebRequest Get(std::string url, WebOptions options = {});
  [[nodiscard]] static WebRequest Post(std::string url, const WebForm& form, WebOptions options = {});
  [[nodiscard]] static WebRequest PostJson(std::string url, std::string json, HttpHeaders headers = {},
                                           WebOptions options = {});

  /// Calls back once, in the frame in which the request ends, whatever its outcome. Call it before then.
  WebRequest& Then(Callback<const WebRequest&> onDone);
  /// Calls back in each frame in which more bytes have arrived, ahead of `Then`.
  WebRequest& OnProgress(Callback<const WebRequest&> onProgress);
  /// Lets the request run to its end with nobody waiting for it.
  void Detach() { Then({}); }

  /// Ends the request now. Its `Then` still follows, in the next frame.
  void Abort();
  /// Counted from the start of the request.
  void SetTimeout(float seconds);

  WebOutcome Outcome() const;
  bool IsDone() const { return Outcome() != WebOutcome::Pending; }
  bool Failed() const { return IsDone() && Outcome() != WebOutcome::Success; }
  bool IsHttpError() const { return Outcome() == WebOutcome::HttpError; }
  /// Every failure but an error status.
  bool IsNetworkError() const { return Failed() && !IsHttpError(); }
  /// Empty unless it failed; "HTTP/1.1 404 Not Found" for an error status.
  const std::string& Error() const;

  /// With "{server}" expanded.
  const std::string& Address() const;
  /// Empty, with status 0, until the server's whole answer is there.
  const HttpReply& Reply() const;
  int Status() const { return Reply().status; }
  std::string Text() const { return Reply().Text(); }
  ByteView Data() const { return AsBytes(Reply().body); }

  std::int64_t BytesReceived() const;
  /// From 0 to 1. It stays 0 while the length is unknown, and is 1 once the request is done.
  float Progress() const;
  float UploadProgress() const;

 private:
  friend class Web;

  explicit WebRequest(std::shared_ptr<Exchange> exchange) : exchange(std::move(exchange)) {}

  std::shared_ptr<Exchange> exchange;
};

}  // namespace tessaly
