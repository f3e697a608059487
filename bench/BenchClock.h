// Benchmarks: the clock they measure with, and the median of repeated
// timed runs that most of them print.
#pragma once
#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// Seconds on the performance counter.
inline double Seconds() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Median over `runs` runs of the time of one call, in microseconds; each run
// repeats the call for at least minRunSeconds (drawing flushed at its end).
inline double MedianMicros(const std::function<void()>& work, int runs, double minRunSeconds) {
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    int count = 0;
    const double start = Seconds();
    do {
      work();
      ++count;
    } while (Seconds() - start < minRunSeconds);
    GdiFlush();
    times.push_back((Seconds() - start) / count * 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench
