/*
 * Keeps the reported figures in one list where a repeated name replaces its earlier entry, and
 * picks percentiles from sorted copies.
 */
#include "bench/support/figures.h"

#include <algorithm>

namespace tessaly::bench {
namespace {

std::vector<Figure> reported;

}  // namespace

void Report(Figure figure) {
  std::erase_if(reported, [&](const Figure& earlier) { return earlier.name == figure.name; });
  reported.push_back(std::move(figure));
}

const std::vector<Figure>& ReportedFigures() { return reported; }

double Percentile(std::vector<double> values, double share) {
  std::ranges::sort(values);
  // With 11 values, a share of 0.5 gives index 5, the middle one, and a share of 1 is held to
  // index 10. An empty list throws.
  return values.at(std::min(size_t(share * double(values.size())), values.size() - 1));
}

}  // namespace tessaly::bench
