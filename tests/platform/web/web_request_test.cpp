/*
 * Runs web requests against real servers on the loopback address and checks what the game sees of
 * them, frame by frame. Transfers proceed off the main thread, but a request finishes for its
 * caller in a host step, so a test starts it, steps or advances the host, and then reads outcome,
 * reply and error. Replies scripted for one path are used up in order, one per request. Later
 * tests cover the in-process server, offline mode and shutdown.
 */
#include "platform/web/web_request.h"

#include <httplib.h>

#include "platform/storage/files.h"
#include "platform/time/routine.h"
#include "platform/web/url.h"
#include "platform/web/web.h"
#include "support/engine_test.h"
#include "support/test_server.h"

namespace tessaly {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class WebTest : public test::EngineTest {
 protected:
  // The first check catches a request that completes inside the call that starts it, before a
  // caller could attach a callback. One step must then be enough to finish it.
  WebRequest Done(WebRequest request) {
    EXPECT_FALSE(request.IsDone());
    host.Step();
    EXPECT_TRUE(request.IsDone());
    return request;
  }

  // The directory iterator promises no order, so an exact comparison is reliable for at most one
  // entry.
  std::vector<std::string> FilesIn(const std::string& name) const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / name)) {
      files.push_back(entry.path().filename());
    }
    return files;
  }

  test::TestServer server;
};

TEST_F(WebTest, SendsEveryMethodWithItsHeadersAndBody) {
  server.On("/a b").Reply({.status = 201, .headers = {{"X-Answer", "42"}}, .body = "made"});
  for (const std::string method : {"GET", "POST", "PUT", "DELETE"}) {
    // The explicit length keeps the zero byte; built from a plain C string the body would end
    // after "a".
    const std::string body = method == "GET" ? "" : std::string("a\0b", 3);
    const WebRequest request = Done(WebRequest::Send({method, server.Url("/a b?q=x%26y"), {{"X-Ask", "1"}}, body}));
    EXPECT_EQ(request.Outcome(), WebOutcome::Success) << request.Error();
    EXPECT_EQ(request.Reply().headers.Get("x-answer"), "42");
    EXPECT_EQ(request.Reply().DeclaredLength(), 4);
    const HttpRequest seen = server.Requests().back();
    EXPECT_EQ(std::tuple(seen.method, seen.Query("q"), seen.headers.Get("x-ask"), seen.body),
              std::tuple(method, "x&y", "1", body));
  }
}

// On a bare socket, since the listener neither keeps the order of headers nor those that are empty.
TEST_F(WebTest, HeadersGoOutInOrderEvenWhenEmpty) {
  const int listening = socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at zero, so the system picks a free one and getsockname reads it back.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), size), 0);
  getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size);
  listen(listening, 1);

  const WebRequest request = WebRequest::Send({.url = fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port)),
                                               .headers = {{"version", "3"}, {"x-access-token", ""}, {"a", "1"}}});
  // This blocks the main thread with no host step in between, so the request has to be sent from
  // another thread.
  const int connection = accept(listening, nullptr, nullptr);
  std::string head;
  // Reads byte by byte up to the blank line that ends the headers, or until the connection closes.
  // No reply is ever written, as only the request's bytes matter.
  for (char c; !head.ends_with("\r\n\r\n") && read(connection, &c, 1) == 1;) head += c;
  close(connection);
  close(listening);
  EXPECT_THAT(head, HasSubstr("version: 3\r\nx-access-token:\r\na: 1\r\n"));
}

TEST_F(WebTest, FormsArriveInBothEncodings) {
  const std::string text = std::string(10'000, 'x') + " a&b=é";
  // The payload imitates a boundary line and holds a zero byte, so it survives only if the parts
  // are not split at lookalike text. Its length is 2 + 24 + 4 + 2 = 32.
  const std::string bytes("\r\n--form-boundary-00000000\r\n\r\n\0!", 32);
  WebForm form;
  Done(WebRequest::Post(server.Url("/form"), form.Add("message", text)));
  // The same form still holds the message, so this request carries text and file together, which
  // the multipart encoding is for.
  Done(WebRequest::Post(server.Url("/form"), form.AddFile("image", bytes, "a\"b.png")));

  const std::vector<HttpRequest> seen = server.Requests();
  ASSERT_EQ(seen.size(), 2u);
  for (const HttpRequest& request : seen) EXPECT_EQ(WebForm::From(request).Get("message"), text);
  EXPECT_EQ(WebForm::From(seen[1]).Get("image"), bytes);
  EXPECT_EQ(WebForm::From(seen[1]).Fields().back().fileName, "a\"b.png");
}

TEST_F(WebTest, AnErrorStatusKeepsItsBody) {
  server.On("/gone").Status(404, "why");
  const WebRequest request = Done(WebRequest::Get(server.Url("/gone")));
  EXPECT_TRUE(request.IsHttpError());
  EXPECT_EQ(request.Error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(request.Text(), "why");
  // The body is 9 * 1,048,576 = 9,437,184 bytes, more than the server takes, hence 413 although
  // nothing was scripted for this path.
  EXPECT_EQ(Done(WebRequest::PostJson(server.Url("/big"), std::string(9 << 20, ' '))).Status(), 413);
}

TEST_F(WebTest, WhatCannotBeFetchedEndsAsANetworkError) {
  // The name holds a space and a percent sign that starts no escape, so a file address must cope
  // with both unescaped.
  const std::string ownFile = "file://" + folder.Write("a 100% file", "mine").string();
  EXPECT_EQ(Done(WebRequest::Get(ownFile)).Text(), "mine");

  server.On("/cut").CutAfter(3, "longer");
  server.On("/large").Text(std::string(101, 'x'));
  // The target is a file of the kind the game may open directly, yet a redirect from a server must
  // not lead to it.
  server.On("/to-file")
      .Reply({.status = 302, .headers = {{"Location", "file://" + folder.Write("b", "mine").string()}}});
  server.On("/loop").Reply({.status = 302, .headers = {{"Location", "/loop"}}});
  const std::string addresses[] = {"",
                                   "nonsense",
                                   "ftp://127.0.0.1/",
                                   "{server}/nobody-installed",
                                   test::TestServer::DeadAddress(),
                                   server.Url("/cut"),
                                   server.Url("/large"),
                                   server.Url("/to-file"),
                                   server.Url("/loop"),
                                   ownFile + "-missing",
                                   "file:///etc/passwd",
                                   "file://" + folder.Path().string() + "/../../../../etc/passwd"};
  // For /large the limit is 100 bytes and the body has 101, so a single byte too many is enough to
  // fail.
  for (const std::string& address : addresses) {
    const WebRequest request =
        Done(WebRequest::Get(address, {.maxBytes = address.ends_with("large") ? 100u : 1u << 20}));
    EXPECT_EQ(request.Outcome(), WebOutcome::NetworkError) << address;
    EXPECT_NE(request.Error(), "") << address;
    // Holds for /cut as well, where three bytes did arrive: a partial body is not handed out.
    EXPECT_EQ(request.Text(), "") << address;
  }
  // The line break in the value would start a second header, so the request has to fail before the
  // server sees it.
  EXPECT_TRUE(Done(WebRequest::PostJson(server.Url("/x"), "", {{"token", "a\r\nEvil: 1"}})).IsNetworkError());
  EXPECT_TRUE(server.Requests("/x").empty());
}

TEST_F(WebTest, ASelfSignedCertificateIsRefused) {
  const std::string key = folder.Path() / "key.pem", certificate = folder.Path() / "certificate.pem";
  const std::string make =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout " +
      key + " -out " + certificate + " 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  httplib::SSLServer secure(certificate.c_str(), key.c_str());
  const int port = secure.bind_to_any_port("127.0.0.1");
  const std::jthread serving([&] { secure.listen_after_bind(); });

  const WebRequest request = Done(WebRequest::Get(fmt::format("https://127.0.0.1:{}/", port)));
  EXPECT_THAT(request.Error(), HasSubstr("certificate"));
  // The serving thread is joined at the end of the scope and would block there for good without
  // this.
  secure.stop();
}

TEST_F(WebTest, ATimeOutFollowsTheGamesClockAndCanBeRaised) {
  server.On("/slow").Silence().Text("at once");
  WebRequest request = WebRequest::Get(server.Url("/slow"), {.timeout = 10});
  host.Advance(9.9f);
  EXPECT_EQ(request.Progress(), 0);
  // The new limit counts from the start of the request: 9.9 + 10 = 19.9 seconds is still inside
  // 20, and another 0.2 is past it.
  request.SetTimeout(20);
  host.Advance(10);
  EXPECT_FALSE(request.IsDone());
  host.Advance(0.2f);
  EXPECT_EQ(request.Outcome(), WebOutcome::TimedOut);
  EXPECT_EQ(Done(WebRequest::Get(server.Url("/slow"))).Text(), "at once");
}

TEST_F(WebTest, ADownloadReportsProgressAndReplacesItsFileOnlyWhenWhole) {
  const std::filesystem::path file = folder.Write("songs/a.mp3", "old");
  const std::string song(1000, 'x');
  // Three requests meet three replies in this order: an error page, a body cut after 10 bytes, and
  // one that pauses at 250 of 1000 until released.
  server.On("/song").Status(500, "page").CutAfter(10, song).StallAfter(250, song);
  EXPECT_TRUE(Done(WebRequest::Get(server.Url("/song"), {.saveTo = file})).IsHttpError());
  EXPECT_TRUE(Done(WebRequest::Get(server.Url("/song"), {.saveTo = file})).IsNetworkError());

  std::vector<float> reports;
  const auto note = Unowned([&](const WebRequest& it) { reports.push_back(it.Progress()); });
  const WebRequest request = WebRequest::Get(server.Url("/song"), {.saveTo = file}).OnProgress(note);
  host.Advance(60);
  EXPECT_EQ(request.BytesReceived(), 250);
  // Neither failure nor the running download has touched the old file, so received bytes must be
  // kept elsewhere until complete.
  EXPECT_EQ(ReadTextFile(file), "old");

  server.Release();
  EXPECT_FALSE(Done(request).Failed());
  // A minute of stalling adds no report: progress is reported at 250 / 1000 = 0.25 and again at
  // the end.
  EXPECT_THAT(reports, ElementsAre(0.25f, 1));
  EXPECT_EQ(ReadTextFile(file), song);
  EXPECT_THAT(FilesIn("songs"), ElementsAre("a.mp3"));
}

TEST_F(WebTest, ACallbackComesOnceInALaterFrameAndNeverAfterItsOwner) {
  server.On("/stall").StallAfter(1, "body");
  std::vector<WebOutcome> outcomes;
  const auto note = [&](const WebRequest& request) { outcomes.push_back(request.Outcome()); };
  auto owner = std::make_unique<Object>();
  WebRequest::Get(server.Url("/missing")).Then({owner.get(), note});
  WebRequest::Get(server.Url("/stall")).Then({owner.get(), note}).Abort();
  WebRequest::Get(server.Url("/stall?again"), {.saveTo = folder.Path() / "file"}).Then({owner.get(), note});
  // Even Abort does not call back from within the call; its callback waits for a later frame.
  EXPECT_TRUE(outcomes.empty());
  host.Step(3);

  // The third request is still stalled here. Once its owner is gone, its completion must not reach
  // the callback.
  owner.reset();
  server.Release();
  host.Step(3);
  EXPECT_THAT(outcomes, ElementsAre(WebOutcome::HttpError, WebOutcome::Aborted));
}

// The address is taken by value because the coroutine may outlive the caller's string, whereas the
// text it points to must live until the routine ends.
Routine Fetch(std::string url, std::string* text) {
  const WebRequest request = WebRequest::Get(url);
  co_await request;
  *text = request.Failed() ? request.Error() : request.Text();
}

TEST_F(WebTest, TheInProcessServerAnswersOffTheMainThreadUnlessOffline) {
  Web::SetLocalServer([main = std::this_thread::get_id()](const HttpRequest& request) {
    if (request.Path() == "/throw") throw std::runtime_error("broken");
    // Answering with the thread's identity makes a handler call on the main thread visible in the
    // reply.
    return HttpReply{.body = std::this_thread::get_id() == main ? "main thread" : request.Path()};
  });
  const auto fetched = [&](const std::string& url) {
    std::string text;
    RunRoutine(nullptr, Fetch(url, &text));
    host.Step();
    return text;
  };
  EXPECT_EQ(fetched("{server}/v3/a b"), "/v3/a b");
  EXPECT_EQ(fetched("{server}/throw"), "HTTP/1.1 500 Internal Server Error");

  Web::SetOffline(true);
  EXPECT_FALSE(Web::IsReachable());
  EXPECT_EQ(fetched("{server}/v3"), "No internet connection");
  EXPECT_EQ(fetched(server.Url("/")), "No internet connection");
  // Files need no connection and stay readable while offline.
  EXPECT_EQ(fetched("file://" + folder.Write("cached", "still here").string()), "still here");
}

TEST(Web, APostSentAtTheLastMomentStillArrives) {
  test::TestServer server;
  const test::TempFolder folder;
  {
    const HeadlessHost host({folder.Path(), fmt::format(R"({{"server": "{}"}})", server.Address())});
    // Nobody holds or awaits the request, and the host is destroyed right after, so its shutdown
    // has to let the upload finish. The server is declared outside the block to outlive it.
    WebRequest::PostJson("{server}/save", "{}").Detach();
  }
  EXPECT_EQ(server.Requests("/save").size(), 1u);
}

TEST(HttpListener, RefusesAPortThatIsTaken) {
  const HttpListener first({});
  EXPECT_THROW(HttpListener({}, first.Port()), std::runtime_error);
}

}  // namespace
}  // namespace tessaly
