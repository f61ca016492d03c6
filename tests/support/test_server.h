// A scripted HTTP server on loopback.
//
//     TestServer server;
//     server.On("/v3/search").Status(401).Json(page);   // Answers in turn; the last one repeats.
//     server.On("/song.mp3").StallAfter(100, bytes);
//     ... server.Url("/song.mp3") ...
//     EXPECT_EQ(server.Requests("/v3/search").size(), 2u);
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "platform/web/listener.h"

namespace tessaly::test {

class TestServer {
 public:
  /// The answers of one path. Each call adds one.
  class Script {
   public:
    Script& Reply(HttpReply reply);
    Script& Text(std::string body) { return Reply(HttpReply::Of(std::move(body), "text/plain")); }
    Script& Json(std::string body) { return Reply(HttpReply::Json(std::move(body))); }
    Script& Status(int status, std::string body = "") { return Reply(HttpReply::Json(std::move(body), status)); }
    /// The handler runs on one of the server's threads.
    Script& Handle(HttpHandler handler);
    /// Leaves this turn to the server's fallback.
    Script& PassOn() { return Handle(server.fallback); }

    /// Sends nothing until `Release`, and then `reply`. The headless host's frames go on meanwhile.
    Script& Silence(HttpReply reply = {.status = 504});
    /// Declares the whole body, sends `bytes` of it, and the rest after `Release`.
    Script& StallAfter(std::size_t bytes, std::string body);
    /// Declares the whole body, sends `bytes` of it and hangs up.
    Script& CutAfter(std::size_t bytes, std::string body);

   private:
    friend class TestServer;
    explicit Script(TestServer& server) : server(server) {}

    TestServer& server;
    std::deque<HttpHandler> answers;
  };

  /// Paths without a script go to `fallback` (the real servers, say); without one they get 404.
  explicit TestServer(HttpHandler fallback = {});
  ~TestServer();

  /// An address on loopback that refuses connections.
  static std::string DeadAddress();

  std::string Address() const { return listener->Address(); }
  std::string Url(std::string_view path) const { return Address() + std::string(path); }

  /// Starts that path's script afresh. A closing "*" fits any rest; the query plays no part.
  Script& On(std::string path);
  /// Lets every silent or stalled answer go on.
  void Release();

  /// What has arrived for that path so far, oldest first. Headers that were sent empty are not among theirs.
  std::vector<HttpRequest> Requests(std::string_view path = "*") const;

 private:
  HttpReply Dispatch(const HttpRequest& request);
  void Hold(const std::string& url, std::size_t bytesSent);

  HttpHandler fallback;
  mutable std::mutex mutex;
  std::condition_variable released;
  std::map<std::string, std::unique_ptr<Script>, std::greater<>> scripts;  ///< "/a/b" comes before "/a/*".
  std::vector<HttpRequest> requests;
  int releases = 0;
  bool closing = false;
  std::unique_ptr<HttpListener> listener;
};

}  // namespace tessaly::test
