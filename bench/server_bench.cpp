// tessaly-server while many clients send half a request and then say nothing: how long a valid request waits.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <signal.h>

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

void SlowClients(benchmark::State& state) {
  const test::TempFolder folder;
  using Pipe = std::unique_ptr<FILE, int (*)(FILE*)>;
  const Pipe output(
      popen(fmt::format("echo $$; exec '{}' --port 0 --data-dir '{}'", TESSALY_SERVER_PROGRAM, folder.Path().string())
                .c_str(),
            "r"),
      pclose);
  const auto line = [&] {
    char text[256] = "";
    return std::string(Trim(std::fgets(text, sizeof text, output.get()) ? text : ""));
  };
  const int process = ParseInt(line()).value_or(0);
  const std::string address = line();
  const int port = ParseInt(address.substr(address.rfind(':') + 1)).value_or(0);
  if (process == 0 || port == 0) throw Error("tessaly-server did not start");

  std::vector<test::LoopbackConnection> silent;
  for (int count = 0; count < kSilentClients; ++count) silent.emplace_back(port).Send(kHalf);
  const double before = bench::Megabytes("VmHWM:", std::to_string(process));

  std::vector<double> milliseconds;
  for ([[maybe_unused]] const auto round : state) {
    for (int request = 0; request < kRequests; ++request) {
      milliseconds.push_back(bench::MillisecondsOf([&] {
        test::LoopbackConnection valid(port);
        valid.Send(std::string(kHalf) + "\r\n");
        if (!valid.ReadToEnd().starts_with("HTTP/1.1 200")) throw Error("The version file did not come");
      }));
    }
  }
  const double peak = bench::Megabytes("VmHWM:", std::to_string(process));
  // The read time-out is 5 s: the silent clients must be let go soon after it.
  const auto began = std::chrono::steady_clock::now();
  const bool closed = std::ranges::all_of(silent, [](test::LoopbackConnection& client) { return client.IsClosed(8); });
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - began;
  kill(process, SIGTERM);

  bench::Report({fmt::format("version file, p99 while {} clients hold half a request", kSilentClients),
                 bench::Percentile(milliseconds, 0.99), 50, "ms",
                 fmt::format("server peak {:.0f} MB ({:.0f} MB with them alone); {}", peak, before,
                             closed ? fmt::format("they were closed {:.1f} s later", waited.count())
                                    : std::string("some were never closed"))});
}

BENCHMARK(SlowClients)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly::backend
