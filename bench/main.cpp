// Runs each benchmark in a process of its own, since a process holds one game, and prints their figures as one table.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <span>
#include <sstream>
#include <string_view>

#include "bench/support/figures.h"
#include "platform/base/error.h"

namespace tessaly::bench {
namespace {

constexpr char kRow[] = "{:<58} {:>9} {:>11}  {:<7} {}\n";

/// How a benchmark's process ends.
enum Outcome { kMet, kFailed, kMissed };

/// Keeps the library's own output, which the table replaces.
class QuietReporter : public benchmark::BenchmarkReporter {
 public:
  QuietReporter() { SetOutputStream(&output); }
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>&) override {}

  std::stringstream output;
};

std::vector<std::string> ChosenBenchmarks() {
  QuietReporter reporter;
  const auto setListing = [](bool on) {
    std::string program = "benchmarks", flag = fmt::format("--benchmark_list_tests={}", on);
    char* arguments[] = {program.data(), flag.data()};
    int count = std::size(arguments);
    benchmark::Initialize(&count, arguments);
  };
  setListing(true);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  setListing(false);
  std::vector<std::string> names;
  for (std::string name; std::getline(reporter.output, name);) names.push_back(name);
  return names;
}

Outcome Measure(const std::string& name) {
  QuietReporter reporter;
  if (!Guarded("a benchmark", [&] { benchmark::RunSpecifiedBenchmarks(&reporter, "^" + name + "$"); })) return kFailed;
  Outcome outcome = ReportedFigures().empty() ? kFailed : kMet;
  for (const Figure& figure : ReportedFigures()) {
    const auto amount = [&](double value) { return fmt::format("{:.3g} {:<2}", value, figure.unit); };
    fmt::print(kRow, figure.name, amount(figure.measured), "<= " + amount(figure.limit),
               figure.IsMet() ? "met" : "MISSED", figure.detail);
    if (!figure.IsMet()) outcome = kMissed;
  }
  return outcome;
}

int MeasureInOwnProcess(const std::string& name) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) std::exit(Measure(name));
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : kFailed;
}

/// Whether the command line asks only for the names, as `--benchmark_list_tests` or `--benchmark_list_tests=true`.
bool AsksForTheList(int count, char** arguments) {
  bool listing = false;
  for (const std::string_view argument : std::span(arguments, count).subspan(1)) {
    if (argument == "--benchmark_list_tests") listing = true;
    if (argument.starts_with("--benchmark_list_tests=")) {
      const std::string_view value = argument.substr(argument.find('=') + 1);
      listing = value == "true" || value == "1" || value == "yes";
    }
  }
  return listing;
}

/// Fails when a figure could not be measured, or when a target is missed: a busy machine misses some, so a missed
/// figure is worth a second run before it is believed.
int Main(int count, char** arguments) {
  const bool listing = AsksForTheList(count, arguments);
  benchmark::Initialize(&count, arguments);
  if (benchmark::ReportUnrecognizedArguments(count, arguments)) return EXIT_FAILURE;
  if (listing) {
    for (const std::string& name : ChosenBenchmarks()) fmt::print("{}\n", name);
    return EXIT_SUCCESS;
  }
  fmt::print(kRow, "figure", "measured", "target   ", "", "");
  bool missed = false, failed = false;
  for (const std::string& name : ChosenBenchmarks()) {
    const int outcome = MeasureInOwnProcess(name);
    missed |= outcome == kMissed;
    if (outcome == kMet || outcome == kMissed) continue;
    fmt::print(kRow, name, "", "", "FAILED", "");
    failed = true;
  }
  fmt::print("\n{}\n", failed ? "Not all was measured." : missed ? "Not all targets are met." : "All targets are met.");
  return failed || missed ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace
}  // namespace tessaly::bench

int main(int count, char** arguments) { return tessaly::bench::Main(count, arguments); }
