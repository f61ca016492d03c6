// The shipped content and settings, through the real program and curl, and in-process.
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <thread>

#include "backend/kit/json.h"
#include "backend/servers.h"
#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/storage/files.h"
#include "platform/web/web_request.h"
#include "support/engine_test.h"
#include "support/loopback.h"

namespace tessaly::backend {
namespace {

using Pipe = std::unique_ptr<FILE, int (*)(FILE*)>;

// Trim takes off the newline that fgets keeps. At the end of the output fgets gives null, and the
// result is an empty string.
std::string ReadLine(const Pipe& pipe) {
  char line[256] = "";
  return std::string(Trim(std::fgets(line, sizeof line, pipe.get()) ? line : ""));
}

/// tessaly-server, on a free port.
class ServerProgram {
 public:
  /// `prelude` runs in the shell that becomes the server, as a `ulimit`.
  explicit ServerProgram(const std::filesystem::path& folder, const std::string& prelude = "")
      : output(popen(fmt::format("echo $$; {} exec '{}' --port 0 --data-dir '{}'", prelude, TESSALY_SERVER_PROGRAM,
                                 folder.string())
                         .c_str(),
                     "r"),
               pclose),
        process(ParseInt(ReadLine(output)).value()),
        listening(Words(ReadLine(output))),
        address(listening.size() > 2 ? listening[2] : "") {}
  ~ServerProgram() {
    // After End the pipe is released and null, so a test that stopped its server itself skips
    // this. Otherwise the server must leave with status 0 on SIGTERM, and every test that lets it
    // go out of scope checks that too.
    if (output) {
      EXPECT_EQ(End(SIGTERM), 0);
    }
  }

  int End(int signal) {
    // The signal goes first because pclose waits for the process to exit. Releasing the pipe keeps
    // its deleter from closing it a second time, and the result is the wait status, 0 for a clean
    // exit.
    kill(process, signal);
    return pclose(output.release());
  }

  /// Status 0 when no answer came.
  HttpReply Curl(const std::string& path, const std::string& flags = "") const {
    // The shell reads this line, so neither the path nor the flags may break its single quotes.
    // The doubled braces come out of fmt as %{http_code}, which curl prints right after the body,
    // and --noproxy keeps a proxy in the environment from taking the loopback address.
    const std::string command =
        fmt::format("curl -s --noproxy '*' -w '%{{http_code}}' {} '{}{}'", flags, address, path);
    const Pipe curl(popen(command.c_str(), "r"), pclose);
    std::string text;
    // Reading byte by byte up to EOF keeps zero bytes, which the comparison of media files needs.
    for (int c; (c = std::fgetc(curl.get())) != EOF;) text += static_cast<char>(c);
    // The last three characters are the status and the rest is the body: "{}200" gives 200 and
    // "{}". Without an answer curl prints 000, which becomes 0.
    return {.status = std::stoi(text.substr(text.size() - 3)), .body = text.substr(0, text.size() - 3)};
  }

  // The last colon stands before the port, while a scheme would bring an earlier one: an address
  // that ends in ":49152" gives 49152.
  int Port() const { return ParseInt(address.substr(address.rfind(':') + 1)).value(); }
  int Process() const { return process; }

  /// A new account's token.
  std::string TokenOf(const std::string& name) const {
    // Each call signs up a new account, so the name should be one that this server has not seen.
    return TextOf(Json::parse(Curl("/accounts/create", Body({{"name", name}, {"password", "correct horse"}})).body),
                  "token");
  }

  static std::string Body(const Json& json) {
    // With -d curl sends a POST, and the header replaces its default form type. The leading space
    // lets the text follow other flags directly. A single quote in the JSON would end the shell's
    // quoting.
    return fmt::format(" -H 'Content-Type: application/json' -d '{}'", json.dump());
  }

 private:
  // Members are initialised in the order of their declaration, and the constructor relies on it:
  // the pipe opens first, then process takes its first line and listening its second, and address
  // comes out of listening.
  Pipe output;
  // The shell prints its own number before exec, which puts the server into the same process. A
  // signal sent here therefore reaches the server and not a shell around it.
  int process;

 public:
  /// The words of the line that says where it listens.
  const std::vector<std::string> listening;
  // The third word of the line "Listening on ADDRESS (process NUMBER)", or empty when the server
  // printed fewer words, as when it failed to start.
  const std::string address;
};

// Takes the way of a client: sign in with the access key, search with the token, open the first
// song, then fetch its files and compare them with the shipped assets.
TEST(ServerProgram, ServesTheShippedCatalogToCurl) {
  const test::TempFolder folder;
  const ServerProgram server(folder.Path());
  // So that the one who started it can stop this server alone.
  EXPECT_THAT(server.listening, testing::ElementsAre("Listening", "on", server.address, "(process",
                                                     fmt::format("{})", server.Process())));
  EXPECT_EQ(server.Curl("/v3/init", server.Body({{"access_key", "wrong"}})).status, 401);
  EXPECT_EQ(server.Curl("/v3/search").status, 401);
  // Without --path-as-is curl would resolve the ".." itself and ask for /catalog.json, and the
  // server would not see the attempt to climb.
  EXPECT_EQ(server.Curl("/media/../catalog.json", "--path-as-is").status, 400);

  const Json login = Json::parse(server.Curl("/v3/init", server.Body({{"access_key", "tessaly-keys-local"}})).body);
  ASSERT_EQ(login["media"], server.address + "/media/");
  const std::string token = fmt::format("-H 'x-access-token: {}'", TextOf(login, "token"));
  const Json page = Json::parse(server.Curl("/v3/search?playlist=3becda1d-a5fb-4912-96af-5323416c70b0", token).body);
  // An assertion that ends the test here, since the next step takes the first entry of the page.
  ASSERT_GE(page["data"].size(), 13u);

  const Json song = Json::parse(server.Curl("/v3/song/" + TextOf(page["data"][0], "id"), token).body);
  ASSERT_EQ(song["contents"].size(), 2u);
  for (const Json& content : song["contents"]) {
    const std::string path = "/media/" + TextOf(content, "content_url");
    // The comparison sits inside EXPECT_TRUE so that a mismatch prints the path and not two binary
    // files.
    EXPECT_TRUE(server.Curl(path).body == Assets::Read("server" + path)) << path;
  }
}

// A thread saves without pause while the server is killed with SIGKILL, which leaves it no chance
// to tidy up. A second server on the same folder must then know at least the last save that was
// answered with 200.
TEST(ServerProgram, AKillLosesNoSaveThatWasAcknowledged) {
  const test::TempFolder folder;
  ServerProgram server(folder.Path());
  const Json account =
      Json::parse(server.Curl("/accounts/create", server.Body({{"name", "Ana"}, {"password", "correct horse"}})).body);
  // The server is a parameter so that the same request can go to the restarted one. Coin carries
  // the index, so the stored coin tells which save survived.
  const auto save = [&](const ServerProgram& to, const std::string& function, int index) {
    const Json record = {{"facebook_id", account["id"]}, {"index_update", index}, {"coin", index}};
    const std::string keys = "-H 'x-client-key: tessaly-cloud-client' --oauth2-bearer " + TextOf(account, "token");
    return to.Curl("/functions/" + function, keys + to.Body({{"user_data_raw", record.dump()}}));
  };

  std::atomic<int> acknowledged = 0;
  std::atomic<bool> writing = true;
  std::jthread writer([&] {
    // The loop ends at the first save that is not answered 200, normally the one the kill
    // interrupts. Clearing the flag lets the main thread stop waiting if saves fail before the
    // twelfth.
    for (int index = 2; save(server, "UpdateUserData", index).status == 200; ++index) acknowledged = index;
    writing = false;
  });
  while (writing && acknowledged < 12) std::this_thread::yield();
  // This may overlap a request of the writer: Curl reads just the address, while End works on the
  // pipe and the process number.
  server.End(SIGKILL);
  writer.join();
  ASSERT_GE(acknowledged, 12);

  // The temporary server lives until the end of this statement, so it answers the sign-in before
  // its destructor stops it.
  const Json stored = Json::parse(save(ServerProgram(folder.Path()), "Login", 1).body)["data"];
  // More than acknowledged is fine: the kill can fall between storing save 13 and answering it,
  // which leaves 12 acknowledged and 13 stored.
  EXPECT_GE(IntOf(stored, "coin"), acknowledged);
  // The sign-in answers with the index after the stored one, so a coin of 13 goes with 14. A mix
  // of two saves would break this relation.
  EXPECT_EQ(IntOf(stored, "index_update"), IntOf(stored, "coin") + 1);
}

TEST(ServerProgram, AClientThatSendsHalfARequestCostsOnlyItsOwnConnection) {
  const test::TempFolder folder;
  const ServerProgram server(folder.Path());
  // The head lacks the empty line that ends it, so the server has to wait for more. Adding one
  // "\r\n" makes it a whole request, as the valid client does below.
  constexpr std::string_view kHalf = "GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  std::vector<test::LoopbackConnection> silent;
  // The vector keeps the 64 connections open while the valid client is served.
  for (int count = 0; count < 64; ++count) silent.emplace_back(server.Port()).Send(kHalf);

  const auto began = std::chrono::steady_clock::now();
  test::LoopbackConnection valid(server.Port());
  valid.Send(std::string(kHalf) + "\r\n");
  const std::string answer = valid.ReadToEnd(0.5);
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - began;
  EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200"));
  EXPECT_THAT(answer, testing::HasSubstr("songData"));
  // The read above gives up after 0.5 s, so a shorter wait means that the answer ended by itself
  // and the silent clients did not delay it.
  EXPECT_LT(waited.count(), 0.5);
  EXPECT_FALSE(silent.back().IsClosed()) << "It waits for the rest until its read time-out";
  // Held for ever, they would keep a descriptor each until the server could take no more connections.
  EXPECT_TRUE(std::ranges::all_of(silent, [](test::LoopbackConnection& client) { return client.IsClosed(7); }))
      << "The silent connections are closed once the read time-out has passed";
}

TEST(ServerProgram, ALengthThatIsTooLargeOrMalformedIsRefusedFromTheHead) {
  const test::TempFolder folder;
  const ServerProgram server(folder.Path());
  // The lengths lie one byte past their limits: 1048577 is 1 MiB + 1 for an ordinary path, 8388609
  // is 8 MiB + 1 for photos. A repeated length is refused even when both values agree, and so is a
  // length beside a transfer encoding.
  const std::pair<std::string, std::string_view> cases[] = {
      {"POST /v3/init HTTP/1.1\r\nContent-Length: 1048577\r\n", "HTTP/1.1 413"},
      {"POST /v3/init HTTP/1.1\r\nContent-Length: 1048577\r\nExpect: 100-continue\r\n", "HTTP/1.1 413"},
      {"POST /graph/me/photos HTTP/1.1\r\nContent-Length: 8388609\r\n", "HTTP/1.1 413"},
      {"POST /v3/init HTTP/1.1\r\nContent-Length: -5\r\n", "HTTP/1.1 400"},
      {"POST /v3/init HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n", "HTTP/1.1 400"},
      {"POST /v3/init HTTP/1.1\r\nContent-Length: 2, 2\r\n", "HTTP/1.1 400"},
      {"POST /v3/init HTTP/1.1\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n", "HTTP/1.1 400"},
      // Read one way here and another by a proxy in front, these would smuggle a second request.
      {"POST /v3/init HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n", "HTTP/1.1 501"},
      {"POST /v3/init HTTP/1.1\r\nTransfer-Encoding: gzip\r\n", "HTTP/1.1 501"},
      {"POST /v3/init HTTP/1.1\r\nTransfer-Encoding: identity\r\n", "HTTP/1.1 501"},
      {"POST /v3/init HTTP/1.1\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", "HTTP/1.1 501"},
      {"POST /v3/init HTTP/1.0\r\nTransfer-Encoding: chunked\r\n", "HTTP/1.1 400"},
  };
  for (const auto& [head, status] : cases) {
    // The body never comes: the refusal must come without it.
    test::LoopbackConnection client(server.Port());
    // The Host line and the empty line complete the head, so a refusal can only be due to the
    // length or the encoding.
    client.Send(head + "Host: 127.0.0.1\r\n\r\n");
    const std::string answer = client.ReadToEnd();
    EXPECT_THAT(answer, testing::StartsWith(status)) << head;
    // "HTTP/1.1 " has nine characters, so substr(9) leaves the "413" that the JSON body must
    // repeat.
    EXPECT_THAT(answer, testing::HasSubstr(fmt::format(R"("statusCode":"{}")", status.substr(9)))) << head;
  }
  // Chunked alone, on HTTP/1.1, is read as usual.
  const Json events = {{"app_key", "tessaly-events"}, {"device_id", "Ana"}, {"events", {{{"key", "open"}}}}};
  EXPECT_EQ(server.Curl("/events", "-H 'Transfer-Encoding: chunked'" + server.Body(events)).status, 200);
}

TEST(ServerProgram, RoutesByTheTargetAloneAndRefusesAHostThatIsMoreThanAHost) {
  const test::TempFolder folder;
  const ServerProgram server(folder.Path());
  // The first host would lead to the right file if it were joined to the target, which is why the
  // path must come from the target alone. Port 65536 is one past the largest. An empty host is
  // accepted, and so is a well-formed one with a port other than the server's.
  const std::pair<std::string, std::string_view> cases[] = {
      {"GET /gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1/config\r\n", "HTTP/1.1 400"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1?a=b\r\n", "HTTP/1.1 400"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1#top\r\n", "HTTP/1.1 400"},
      {"GET http://127.0.0.1/config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1/media\r\n", "HTTP/1.1 400"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1:80x\r\n", "HTTP/1.1 400"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1:65536\r\n", "HTTP/1.1 400"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1:\r\n", "HTTP/1.1 400"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1:80:80\r\n", "HTTP/1.1 400"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.%30.1\r\n", "HTTP/1.1 400"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost: [::1\r\n", "HTTP/1.1 400"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: 127.0.0.1\r\n", "HTTP/1.1 400"},
      {"GET http://127.0.0.1:x/config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n", "HTTP/1.1 400"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost: localhost:8470\r\n", "HTTP/1.1 200"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost: [::1]:8470\r\n", "HTTP/1.1 200"},
      {"GET /config/gameversion.txt HTTP/1.1\r\nHost:\r\n", "HTTP/1.1 200"},
      {fmt::format("GET {}/config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n", server.address), "HTTP/1.1 200"},
  };
  for (const auto& [head, status] : cases) {
    test::LoopbackConnection client(server.Port());
    client.Send(head + "\r\n");
    const std::string answer = client.ReadToEnd();
    EXPECT_THAT(answer, testing::StartsWith(status)) << head;
    // The content must be there exactly when the status is 200, so a refusal that still carried
    // the file would fail here.
    EXPECT_EQ(answer.find("songData") != answer.npos, status.ends_with("200")) << head;
  }
}

/// A right sign-in, a sign-up and an event post, each answered 200.
void ExpectSmallBodiesServed(const ServerProgram& server, const std::string& name) {
  // Sign-up and sign-in send the same body, so the sign-up has to come first. Callers pass a name
  // that is new to the server.
  const std::string account = server.Body({{"name", name}, {"password", "correct horse"}});
  EXPECT_EQ(server.Curl("/accounts/create", account).status, 200) << name;
  EXPECT_EQ(server.Curl("/accounts/login", account).status, 200) << name;
  const Json events = {{"app_key", "tessaly-events"}, {"device_id", name}, {"events", {{{"key", "open"}}}}};
  EXPECT_EQ(server.Curl("/events", server.Body(events)).status, 200) << name;
}

// Eight signed-in clients each send a photo body short of its last byte, so none can be completed
// and what arrived stays held. The server has to refuse some of them and keep room for small
// requests.
TEST(ServerProgram, BodiesThatAreHeldBackAreRefusedFromTheHeadOrBoundedByWhatTheyHold) {
  const test::TempFolder folder;
  const ServerProgram server(folder.Path());
  // Exactly 8 MiB, the most this path takes, so the size alone is no ground for a refusal. The
  // head is left open for the token to be added.
  const std::string head = "POST /graph/me/photos HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 8388608\r\n";
  {
    // No token: the refusal comes without the body.
    test::LoopbackConnection stranger(server.Port());
    stranger.Send(head + "\r\n");
    EXPECT_THAT(stranger.ReadToEnd(3), testing::StartsWith("HTTP/1.1 401"));
  }
  const std::string signedIn = fmt::format("{}Authorization: Bearer {}\r\n\r\n", head, server.TokenOf("Ana"));
  // One byte less than announced, 8388607 of 8388608, so no body is ever whole.
  const std::string allButOne((8 << 20) - 1, 'x');
  std::vector<test::LoopbackConnection> held;
  for (std::size_t body = 0; body < 8; ++body) held.emplace_back(server.Port()).Send(signedIn);
  {
    // The inner block joins the senders at its end, before the main thread reads from the same
    // connections. The vector of connections must not grow while they hold references into it.
    std::vector<std::jthread> senders;
    for (test::LoopbackConnection& client : held) {
      senders.emplace_back([&client, &allButOne] {
        try {
          client.Send(allButOne);
        } catch (const std::exception&) {
          // Answered and closed before the body was through.
        }
      });
    }
  }
  // The server may still be reading what the senders handed to the system: it refuses at least two of the eight
  // once it has, since six of them fill what large bodies may hold.
  std::vector<std::string> answers(held.size());
  const auto refused = [&] {
    return std::ranges::count_if(answers, [](auto& a) { return a.starts_with("HTTP/1.1 503"); });
  };
  // At most 50 rounds of eight reads of 0.02 s, about 8 s in all, and fewer once two refusals are
  // in. A connection that has answered is not read again.
  for (int round = 0; round < 50 && refused() < 2; ++round) {
    for (std::size_t body = 0; body < held.size(); ++body) {
      if (answers[body].empty()) answers[body] = held[body].ReadToEnd(0.02);
    }
  }
  EXPECT_GE(refused(), 2) << "Large bodies may not hold the whole bound";
  // An empty answer means that the body is still held. A 200 would be wrong for all of them, as
  // each lacks its last byte.
  for (const std::string& answer : answers) {
    // Those held longest may already have been cut for stalling.
    EXPECT_TRUE(answer.empty() || answer.starts_with("HTTP/1.1 503") || answer.starts_with("HTTP/1.1 408")) << answer;
  }
  // Runs while the connections are still in scope, to show that large bodies leave room for small
  // ones.
  ExpectSmallBodiesServed(server, "Bea");
}

TEST(ServerProgram, HeadsAndBodiesThatHaveNotComeWholeHoldNoPlaceOfTheOthers) {
  struct Holders {
    int count;
    std::string request;
  };
  // The bodies break off after a few bytes. Were the announced length counted as held, the 80
  // event posts would claim 80 MiB while having sent ten bytes each.
  const Holders rows[] = {
      {24, "POST /accounts/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 64\r\n\r\n{\"name\": \""},
      {80, "POST /events HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1048576\r\n\r\n{\"app_key\""},
  };
  for (const auto& [count, request] : rows) {
    // A new folder and server for each row, so the holders of one row cannot influence the next.
    const test::TempFolder folder;
    const ServerProgram server(folder.Path());
    std::vector<test::LoopbackConnection> held;
    for (int client = 0; client < count; ++client) held.emplace_back(server.Port()).Send(request);
    ExpectSmallBodiesServed(server, fmt::format("Held{}", count));
    // The last holder is still connected, so the small requests were served beside the held ones
    // and not after they had been cut.
    EXPECT_FALSE(held.back().IsClosed()) << count;
  }
}

TEST(ServerProgram, ABodyThatStallsOrTricklesIsCutWith408) {
  const test::TempFolder folder;
  const ServerProgram server(folder.Path());
  // Announces 4096 bytes and sends one. At a byte every half second the trickling client would
  // need over half an hour for the rest.
  const std::string head = "POST /accounts/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4096\r\n\r\n{";
  test::LoopbackConnection stalled(server.Port()), trickling(server.Port());
  stalled.Send(head);
  trickling.Send(head);
  std::string stalledAnswer, tricklingAnswer;
  // Well before the 30 s that a whole body may take; a byte every half second never waits a whole stall.
  for (int step = 0; step < 24 && (stalledAnswer.empty() || tricklingAnswer.empty()); ++step) {
    if (tricklingAnswer.empty()) {
      try {
        trickling.Send(" ");
      } catch (const std::exception&) {
        // Cut off: its answer is read next.
      }
      tricklingAnswer = trickling.ReadToEnd(0.25);
    }
    if (stalledAnswer.empty()) stalledAnswer = stalled.ReadToEnd(0.25);
  }
  EXPECT_THAT(stalledAnswer, testing::StartsWith("HTTP/1.1 408"));
  EXPECT_THAT(tricklingAnswer, testing::StartsWith("HTTP/1.1 408"));
  EXPECT_THAT(stalledAnswer, testing::HasSubstr(R"("statusCode":"408")"));
}

TEST(ServerProgram, SignInsPastTheirQueueAreRefusedAndOthersAreStillServed) {
  const test::TempFolder folder;
  const ServerProgram server(folder.Path());
  // The account has to exist with another password, so that the sign-ins below are about a wrong
  // password and not an unknown name.
  server.TokenOf("Ana");
  const std::string body = R"({"name": "Ana", "password": "wrong horse"})";
  const std::string login = fmt::format(
      "POST /accounts/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}", body.size(), body);
  std::vector<test::LoopbackConnection> logins;
  // All 48 are sent before any answer is read, so they pile up at the server. The plain request
  // comes after them and is still answered first.
  for (int count = 0; count < 48; ++count) logins.emplace_back(server.Port()).Send(login);
  test::LoopbackConnection plain(server.Port());
  plain.Send("GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_THAT(plain.ReadToEnd(), testing::StartsWith("HTTP/1.1 200"));
  std::map<std::string, int> statuses;
  // Twelve characters cover "HTTP/1.1 401", so the map counts answers by status.
  for (test::LoopbackConnection& client : logins) ++statuses[client.ReadToEnd().substr(0, 12)];
  EXPECT_GT(statuses["HTTP/1.1 401"], 0);
  EXPECT_GT(statuses["HTTP/1.1 503"], 0);
  // Both statuses must occur and add up to 48: a dropped connection or another status would leave
  // the sum short.
  EXPECT_EQ(statuses["HTTP/1.1 401"] + statuses["HTTP/1.1 503"], 48);
}

TEST(ServerProgram, AFewDescriptorsAreStretchedAndTheOldestSilentConnectionMakesRoom) {
  const auto softLimitOf = [](const ServerProgram& server) {
    const std::string limits = ReadTextFile(fmt::format("/proc/{}/limits", server.Process())).value_or("");
    const std::size_t line = limits.find("Max open files");
    // The label "Max open files" has 14 characters. The words after it begin with the soft and the
    // hard limit; without the label the list is empty, which the assertion on its size catches.
    return line == limits.npos ? std::vector<std::string>() : Words(limits.substr(line + 14, 40));
  };
  {
    const test::TempFolder folder;
    // With -S just the soft limit drops to 64, so the server has room to raise it again.
    const ServerProgram server(folder.Path(), "ulimit -Sn 64;");
    const std::vector<std::string> limits = softLimitOf(server);
    ASSERT_GE(limits.size(), 2u);
    EXPECT_EQ(limits[0], limits[1]) << "The soft limit is raised to the hard one";
  }
  const test::TempFolder folder;
  // Without -S the hard limit drops too, so the server has to live with 64 descriptors, fewer than
  // the 96 connections that follow.
  const ServerProgram server(folder.Path(), "ulimit -n 64;");
  constexpr std::string_view kHalf = "GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  std::vector<test::LoopbackConnection> silent;
  for (int count = 0; count < 96; ++count) silent.emplace_back(server.Port()).Send(kHalf);
  test::LoopbackConnection valid(server.Port());
  valid.Send(std::string(kHalf) + "\r\n");
  // Well within the read time-out, after which the silent ones would have gone anyway.
  EXPECT_THAT(valid.ReadToEnd(2), testing::StartsWith("HTTP/1.1 200"));
  // The first connection made is the oldest silent one, and it must have been closed to let the
  // valid client in.
  EXPECT_TRUE(silent.front().IsClosed(1));
  EXPECT_THAT(ReadTextFile(folder.Path() / "logs/server.log").value_or(""),
              testing::HasSubstr("The listener cannot accept a connection"));
}

TEST(ServerProgram, RefusesToStartOnADamagedDatabaseAndNamesIt) {
  for (const test::Damage damage : {test::Damage::Cut, test::Damage::Flipped}) {
    const test::TempFolder folder;
    {
      // The inner block stops the server before the damage is done, so the database is complete
      // and no longer in use.
      const ServerProgram server(folder.Path());
      EXPECT_EQ(server.Curl("/accounts/create", server.Body({{"name", "Ana"}, {"password", "correct horse"}})).status,
                200);
    }
    const std::filesystem::path file = folder.Path() / "server/players.db";
    // Returns the damaged content, which is compared at the end to show that the refused start did
    // not touch the file.
    const std::string damaged = test::DamageFile(file, damage);
    // Started without ServerProgram, whose destructor expects a clean stop on SIGTERM. The 2>&1
    // brings error output into the pipe as well.
    const Pipe run(
        popen(fmt::format("'{}' --port 0 --data-dir '{}' 2>&1", TESSALY_SERVER_PROGRAM, folder.Path().string()).c_str(),
              "r"),
        pclose);
    std::string output;
    // The output ends when the program exits, so a server that started after all would keep the
    // test waiting here.
    for (int c; (c = std::fgetc(run.get())) != EOF;) output += static_cast<char>(c);
    EXPECT_THAT(output, testing::HasSubstr(fmt::format("The database {} is damaged", file.string()))) << int(damage);
    EXPECT_THAT(output, Not(testing::HasSubstr("Listening")));
    EXPECT_EQ(ReadTextFile(file), damaged);
  }
}

class InProcessServers : public test::EngineTest {
 protected:
  // The settings override one value of the remote configuration and hold a password with quotes,
  // to see how both come out. Requests to {server} are then answered within the test's own
  // process.
  InProcessServers() : EngineTest(R"({"GMPassword": "open \"up\"", "servers": {"remoteConfig": {"levelbot": 0}}})") {
    InstallInProcessServers();
  }

  std::string Fetch(const std::string& url) {
    const WebRequest request = WebRequest::Get(url);
    // One step of the host is enough for the answer to arrive, so the status can be read right
    // after it.
    host.Step();
    EXPECT_EQ(request.Status(), 200) << url;
    return request.Text();
  }
};

TEST_F(InProcessServers, ServeConfigurationWithoutOpeningADatabase) {
  const Json remote = Json::parse(Fetch("{server}/remote-config"));
  EXPECT_EQ(remote["ULS"], "1");
  EXPECT_EQ(remote["countly_off_on"], "true");
  EXPECT_EQ(remote["levelbot"], "0");
  // The password arrives as JSON text, with its outer quotes and its escapes, while the number 0
  // above arrives as plain "0".
  EXPECT_EQ(remote["GMPassword"], R"("open \"up\"")");
  EXPECT_TRUE(Json::parse(Fetch("{server}/config/gameversion.txt?t=638000")).contains("songData"));
  EXPECT_TRUE(Fetch("{server}/SoundFont/Piano/60.ogg").starts_with("OggS"));
  // The server program keeps its database in this folder, so its absence shows that serving
  // configuration opened none.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "server"));
}

}  // namespace
}  // namespace tessaly::backend
