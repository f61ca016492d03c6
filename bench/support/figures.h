// The figures that the benchmarks report, each a row of the table that `scripts/bench` prints.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tessaly::bench {

struct Figure {
  bool IsMet() const { return measured <= limit; }

  std::string name;
  double measured;
  double limit;
  /// "ms", "s", "x" or nothing.
  std::string unit;
  /// What a ratio was made from, or what else helps to judge it.
  std::string detail;
};

/// A benchmark may be run several times while its number of rounds is settled; the last report of a name holds.
void Report(Figure figure);
const std::vector<Figure>& ReportedFigures();

/// The value that this share of the values, from 0 to 1, does not exceed.
double Percentile(std::vector<double> values, double share);
inline double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

template <class Work>
double MillisecondsOf(Work&& work) {
  const auto began = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

}  // namespace tessaly::bench
