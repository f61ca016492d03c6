/*
 * Answers HTTP requests on a local listener from scripts that a test sets per path, and keeps the
 * requests for later checks. Dispatch takes the next answer of the first fitting script that has
 * one, or else the fallback. Stalling answers wait in Hold until Release or the destructor frees
 * them. One mutex guards the scripts, the requests and the release count.
 */
#include "support/test_server.h"

#include "platform/web/stalls.h"

namespace tessaly::test {
namespace {

bool Fits(std::string_view pattern, std::string_view path) {
  return pattern.ends_with('*') ? path.starts_with(pattern.substr(0, pattern.size() - 1)) : path == pattern;
}

HttpReply NotFound(const HttpRequest&) { return {.status = 404}; }

}  // namespace

TestServer::Script& TestServer::Script::Handle(HttpHandler handler) {
  const std::scoped_lock lock(server.mutex);
  answers.push_back(std::move(handler));
  return *this;
}

TestServer::Script& TestServer::Script::Reply(HttpReply reply) {
  return Handle([reply = std::move(reply)](const HttpRequest&) { return reply; });
}

TestServer::Script& TestServer::Script::Silence(HttpReply reply) {
  return Handle([&owner = server, reply = std::move(reply)](const HttpRequest& request) {
    owner.Hold(request.url, 0);
    return reply;
  });
}

TestServer::Script& TestServer::Script::StallAfter(std::size_t bytes, std::string body) {
  return Handle([&owner = server, bytes, body = std::move(body)](const HttpRequest& request) {
    const auto pace = [&owner, bytes, url = request.url](std::size_t sent) {
      // With 100 bytes allowed and 40 sent, the result is 60. At 100 it holds, and after the
      // release SIZE_MAX lifts the limit.
      if (sent < bytes) return bytes - sent;
      owner.Hold(url, sent);
      return SIZE_MAX;
    };
    return HttpReply{.body = body, .pace = pace};
  });
}

TestServer::Script& TestServer::Script::CutAfter(std::size_t bytes, std::string body) {
  return Reply({.body = std::move(body), .pace = [bytes](std::size_t sent) { return bytes - sent; }});
}

TestServer::TestServer(HttpHandler unscripted)
    : fallback(unscripted ? std::move(unscripted) : NotFound),
      listener(std::make_unique<HttpListener>([this](const HttpRequest& request) { return Dispatch(request); })) {}

TestServer::~TestServer() {
  {
    const std::scoped_lock lock(mutex);
    // Set before the release, so that an answer reaching Hold later does not wait. The listener
    // goes after that, while the mutex and the condition that its handlers use still exist.
    closing = true;
  }
  Release();
  listener.reset();
}

std::string TestServer::DeadAddress() { return "http://127.0.0.1:1"; }

TestServer::Script& TestServer::On(std::string path) {
  const std::scoped_lock lock(mutex);
  std::unique_ptr<Script>& script = scripts[std::move(path)];
  // A known path keeps its Script object, so references from an earlier call stay valid.
  if (!script) script = std::make_unique<Script>(Script(*this));
  script->answers.clear();
  return *script;
}

void TestServer::Release() {
  const std::scoped_lock lock(mutex);
  Stalls::Forget(Address());
  ++releases;
  released.notify_all();
}

std::vector<HttpRequest> TestServer::Requests(std::string_view path) const {
  const std::scoped_lock lock(mutex);
  std::vector<HttpRequest> fitting = requests;
  std::erase_if(fitting, [&](const HttpRequest& request) { return !Fits(path, request.Path()); });
  return fitting;
}

HttpReply TestServer::Dispatch(const HttpRequest& request) {
  HttpHandler answer = fallback;
  {
    const std::scoped_lock lock(mutex);
    requests.push_back(request);
    for (auto& [pattern, script] : scripts) {
      if (script->answers.empty() || !Fits(pattern, request.Path())) continue;
      answer = script->answers.front();
      // The last answer stays and repeats: with two queued, three requests get the first, the
      // second and the second again.
      if (script->answers.size() > 1) script->answers.pop_front();
      break;
    }
  }
  // Hold takes the mutex itself, so the answer must run after the lock is gone.
  return answer(request);
}

void TestServer::Hold(const std::string& url, std::size_t bytesSent) {
  std::unique_lock lock(mutex);
  Stalls::Announce(url, static_cast<std::int64_t>(bytesSent));
  // The count is taken under the lock, so only a later release, or closing, ends this wait.
  released.wait(lock, [this, before = releases] { return closing || releases != before; });
}

}  // namespace tessaly::test
