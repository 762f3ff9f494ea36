#pragma once

// Timings of the benchmarks: milliseconds since a timer started, and the
// median, 95th percentile and maximum of a series.
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace velmora::bench {

inline double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

struct Figures {
  double median = 0, p95 = 0, max = 0;
};

inline Figures figures(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values[std::min(values.size() - 1, values.size() * 95 / 100)], values.back()};
}

}  // namespace velmora::bench
