// tessaly-server while a few clients misbehave: they send half a request and then say nothing, hold back the last byte
// of large bodies, send a head and a little of its body and then wait, or flood it with wrong sign-ins. How long a
// valid request waits, and what the server's memory does.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <signal.h>

#include <atomic>
#include <limits>
#include <map>
#include <optional>
#include <thread>

#include "bench/support/figures.h"
#include "bench/support/process.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "support/engine_test.h"
#include "support/loopback.h"

namespace tessaly::backend {
namespace {

constexpr int kSilentClients = 256;
constexpr int kRequests = 200;
constexpr std::string_view kHalf = "GET /config/gameversion.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n";

/// tessaly-server on a free port of its own, with an empty data folder; ended at the end.
class Server {
 public:
  Server()
      : output(popen(fmt::format("echo $$; exec '{}' --port 0 --data-dir '{}'", TESSALY_SERVER_PROGRAM,
                                 folder.Path().string())
                         .c_str(),
                     "r"),
               pclose) {
    process = ParseInt(Line()).value_or(0);
    // "Listening on http://127.0.0.1:<port> (process <id>)"
    const std::vector<std::string> listening = Words(Line());
    const std::string address = listening.size() > 2 ? listening[2] : "";
    port = ParseInt(address.substr(address.rfind(':') + 1)).value_or(0);
    if (process == 0 || port == 0) throw Error("tessaly-server did not start");
  }
  ~Server() { kill(process, SIGTERM); }

  double Megabytes(const std::string& field) const { return bench::Megabytes(field, std::to_string(process)); }

  /// The milliseconds of each of `count` requests for the version file, one after another.
  std::vector<double> TimeVersionFile(int count) const {
    std::vector<double> milliseconds;
    for (int request = 0; request < count; ++request) {
      milliseconds.push_back(bench::MillisecondsOf([&] {
        test::LoopbackConnection valid(port);
        valid.Send(std::string(kHalf) + "\r\n");
        if (!valid.ReadToEnd().starts_with("HTTP/1.1 200")) throw Error("The version file did not come");
      }));
    }
    return milliseconds;
  }

  /// A new account's token.
  std::string TokenOf(std::string_view name) const {
    const std::string body = fmt::format(R"({{"name": "{}", "password": "correct horse"}})", name);
    test::LoopbackConnection client(port);
    client.Send(fmt::format("POST /accounts/create HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}",
                            body.size(), body));
    const std::string answer = client.ReadToEnd();
    const std::size_t token = answer.find(R"("token":")");
    if (token == answer.npos) throw Error("No account was made");
    return answer.substr(token + 9, answer.find('"', token + 9) - token - 9);
  }

  test::TempFolder folder;
  int port = 0;

 private:
  std::string Line() {
    char text[256] = "";
    return std::string(Trim(std::fgets(text, sizeof text, output.get()) ? text : ""));
  }

  std::unique_ptr<FILE, int (*)(FILE*)> output;
  int process = 0;
};

void SlowClients(benchmark::State& state) {
  const Server server;
  std::vector<test::LoopbackConnection> silent;
  for (int count = 0; count < kSilentClients; ++count) silent.emplace_back(server.port).Send(kHalf);
  const double before = server.Megabytes("VmHWM:");

  std::vector<double> milliseconds;
  for ([[maybe_unused]] const auto round : state) milliseconds = server.TimeVersionFile(kRequests);
  const double peak = server.Megabytes("VmHWM:");
  // The read time-out is 5 s: the silent clients must be let go soon after it.
  const auto began = std::chrono::steady_clock::now();
  const bool closed = std::ranges::all_of(silent, [](test::LoopbackConnection& client) { return client.IsClosed(8); });
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - began;

  bench::Report({fmt::format("version file, p99 while {} clients hold half a request", kSilentClients),
                 bench::Percentile(milliseconds, 0.99), 50, "ms",
                 fmt::format("server peak {:.0f} MB ({:.0f} MB with them alone); {}", peak, before,
                             closed ? fmt::format("they were closed {:.1f} s later", waited.count())
                                    : std::string("some were never closed"))});
}

/// 300 photo uploads of 8 MiB that hold back their last byte, with no token or with a valid one.
void HeldBodies(benchmark::State& state) {
  constexpr int kBodies = 300;
  constexpr std::size_t kBodyBytes = 8 << 20;
  const bool signedIn = state.range(0) != 0;
  const Server server;
  const std::string token = signedIn ? server.TokenOf("Ana") : "";
  const double before = server.Megabytes("VmRSS:");
  const std::string head =
      fmt::format("POST /graph/me/photos HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n{}\r\n", kBodyBytes,
                  signedIn ? fmt::format("Authorization: Bearer {}\r\n", token) : "");
  const std::string body(kBodyBytes - 1, 'x');

  std::vector<test::LoopbackConnection> held;
  int refused = 0;
  for (int count = 0; count < kBodies; ++count) {
    try {
      held.emplace_back(server.port).Send(head);
      held.back().Send(body);
    } catch (const std::exception&) {
      ++refused;  // The server answered from the head and closed before the body was through.
    }
  }
  std::vector<double> milliseconds;
  for ([[maybe_unused]] const auto round : state) milliseconds = server.TimeVersionFile(kRequests);
  const double peak = server.Megabytes("VmHWM:");
  // What each had been told by then: a refusal from its head, or nothing while its body is being read.
  std::map<std::string, int> answers;
  for (test::LoopbackConnection& client : held) ++answers[client.ReadToEnd(0.01).substr(0, 12)];
  held.clear();
  // A few seconds for the closes to be seen and the memory to be handed back.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double after = server.Megabytes("VmRSS:");

  bench::Report({fmt::format("version file, p99 while {} {} 8 MiB bodies are held back", kBodies,
                             signedIn ? "signed-in" : "unauthenticated"),
                 bench::Percentile(milliseconds, 0.99), 50, "ms",
                 fmt::format("server {:.0f} MB before, peak {:.0f} MB, {:.0f} MB 3 s after they closed; {} held, "
                             "{} refused with 401, {} with 503, {} cut off while sending",
                             before, peak, after, answers[""] + answers["HTTP/1.1 100"], answers["HTTP/1.1 401"],
                             answers["HTTP/1.1 503"], refused)});
}

/// 200 sign-ins with a wrong password at a time, again and again, while the version file is fetched.
void LoginFlood(benchmark::State& state) {
  constexpr int kLogins = 200;
  const Server server;
  server.TokenOf("Ana");
  const std::string body = R"({"name": "Ana", "password": "wrong horse"})";
  const std::string login = fmt::format(
      "POST /accounts/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}", body.size(), body);
  std::atomic<bool> measuring = true;
  std::atomic<int> refused = 0, answered = 0;
  std::thread flood([&] {
    while (measuring) {
      std::vector<test::LoopbackConnection> logins;
      for (int count = 0; count < kLogins; ++count) logins.emplace_back(server.port).Send(login);
      for (test::LoopbackConnection& client : logins) {
        const std::string answer = client.ReadToEnd();
        ++(answer.starts_with("HTTP/1.1 503") ? refused : answered);
      }
    }
  });
  std::vector<double> milliseconds;
  for ([[maybe_unused]] const auto round : state) milliseconds = server.TimeVersionFile(kRequests);
  measuring = false;
  flood.join();
  bench::Report({fmt::format("version file, p99 while {} wrong sign-ins run", kLogins),
                 bench::Percentile(milliseconds, 0.99), 50, "ms",
                 fmt::format("server peak {:.0f} MB; {} sign-ins answered, {} refused with 503",
                             server.Megabytes("VmHWM:"), answered.load(), refused.load())});
}

/// Connections that each send a head and part of its body, and then wait. One that the server cuts off is opened again
/// at once, as a client that means to hold its place would do, for as long as they live.
class Holders {
 public:
  Holders(int port, int count, std::string head, std::string part)
      : port(port), head(std::move(head)), part(std::move(part)), connections(count) {
    for (std::optional<test::LoopbackConnection>& connection : connections) Open(connection);
    keeper = std::jthread([this](const std::stop_token& stop) {
      while (!stop.stop_requested()) {
        for (std::optional<test::LoopbackConnection>& connection : connections) {
          if (stop.stop_requested()) return;
          if (connection->IsClosed()) {
            Open(connection);
            ++reopened;
          }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }

  int Reopened() const { return reopened; }

 private:
  void Open(std::optional<test::LoopbackConnection>& connection) const {
    connection.emplace(port);
    try {
      connection->Send(head);
      connection->Send(part);
    } catch (const std::exception&) {
      // Refused before the part was through; it is opened again.
    }
  }

  const int port;
  const std::string head, part;
  std::vector<std::optional<test::LoopbackConnection>> connections;
  std::atomic<int> reopened = 0;
  std::jthread keeper;
};

/// The milliseconds of each of `count` requests made by `request(round)`, and how many of them were answered 200.
template <class Request>
std::pair<std::vector<double>, int> TimeRequests(int port, int count, Request request) {
  std::vector<double> milliseconds;
  int right = 0;
  for (int round = 0; round < count; ++round) {
    milliseconds.push_back(bench::MillisecondsOf([&] {
      test::LoopbackConnection client(port);
      client.Send(request(round));
      right += client.ReadToEnd().starts_with("HTTP/1.1 200") ? 1 : 0;
    }));
  }
  return {std::move(milliseconds), right};
}

std::string Post(std::string_view path, std::string_view body) {
  return fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}", path, body.size(), body);
}

/// Another client's right sign-ins, sign-ups and event posts, each timed on the idle server and then while clients
/// hold heads or bodies back: 16 or 500 sign-in heads with 10 bytes of their body, 64 or 500 event posts that declare
/// 1 MiB and send 10 bytes, or 8 signed-in photo uploads of 8 MiB that hold back their last byte.
void HeldBackBodies(benchmark::State& state) {
  constexpr int kTries = 8;
  struct Case {
    int count;
    const char* what;
    const char* head;
    std::size_t declared, sent;
  };
  const Case cases[] = {
      {16, "sign-in heads", "POST /accounts/login", 64, 10},
      {500, "sign-in heads", "POST /accounts/login", 64, 10},
      {64, "1 MiB event bodies", "POST /events", 1 << 20, 10},
      {500, "1 MiB event bodies", "POST /events", 1 << 20, 10},
      {8, "signed-in 8 MiB photo bodies", "POST /graph/me/photos", 8 << 20, (8 << 20) - 1},
  };
  const Case& held = cases[state.range(0)];
  const Server server;
  const std::string token = server.TokenOf("Ana");
  const std::string account = R"({"name": "Ana", "password": "correct horse"})";
  int made = 0;
  const auto login = [&](int) { return Post("/accounts/login", account); };
  const auto signUp = [&](int) {
    return Post("/accounts/create", fmt::format(R"({{"name": "Player{}", "password": "correct horse"}})", ++made));
  };
  const auto event = [&](int round) {
    return Post("/events", fmt::format(R"({{"app_key": "tessaly-events", "device_id": "bench{}", "events": )"
                                       R"([{{"key": "open"}}]}})",
                                       round));
  };
  struct Kind {
    const char* name;
    std::function<std::string(int)> request;
    double idle = 0, idleMedian = 0;  ///< The slowest and the median on the idle server.
  };
  Kind kinds[] = {{"right sign-in", login}, {"sign-up", signUp}, {"event post", event}};
  for (Kind& kind : kinds) {
    TimeRequests(server.port, 1, kind.request);
    const std::vector<double> idle = TimeRequests(server.port, kTries, kind.request).first;
    kind.idle = std::ranges::max(idle);
    kind.idleMedian = bench::Median(idle);
  }

  const std::string head =
      fmt::format("{} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n{}\r\n", held.head, held.declared,
                  held.declared > (1 << 20) ? fmt::format("Authorization: Bearer {}\r\n", token) : "");
  const Holders holders(server.port, held.count, head, std::string(held.sent, 'x'));
  const std::string what = fmt::format("{} held {}", held.count, held.what);
  std::vector<double> milliseconds;
  for ([[maybe_unused]] const auto round : state) {
    for (Kind& kind : kinds) {
      const auto [times, right] = TimeRequests(server.port, kTries, kind.request);
      const double slowest = right == kTries ? std::ranges::max(times) : std::numeric_limits<double>::infinity();
      bench::Report({fmt::format("{}, slowest while {}", kind.name, what), slowest, 2 * kind.idle, "ms",
                     fmt::format("idle: slowest {:.2f} ms, median {:.2f}; here median {:.2f}; {} of {} answered 200",
                                 kind.idle, kind.idleMedian, bench::Median(times), right, kTries)});
    }
    milliseconds = server.TimeVersionFile(kRequests);
  }
  bench::Report({fmt::format("version file, p99 while {}", what), bench::Percentile(milliseconds, 0.99), 50, "ms",
                 fmt::format("server peak {:.0f} MB; the holders were cut and came back {} times",
                             server.Megabytes("VmHWM:"), holders.Reopened())});
}

BENCHMARK(SlowClients)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HeldBodies)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LoginFlood)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HeldBackBodies)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly::backend
