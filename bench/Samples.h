// Times of single iterations that a Google Benchmark keeps, so it can report their median and
// 99th percentile as counters beside the library's mean (a frame's cost is its median; the
// p99 is the frame a player notices), and the benchmarks' own command-line options.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Seconds each timed iteration took.
class Samples {
 public:
  void add(double seconds) { mSeconds.push_back(seconds); }
  size_t size() const { return mSeconds.size(); }
  /// In the order they were added.
  const std::vector<double>& seconds() const { return mSeconds; }

  /// The middle value (the mean of the two middle ones for an even count); 0 when empty.
  double median() const {
    std::vector<double> sorted = sortedSeconds();
    if (sorted.empty()) return 0.0;
    const size_t mid = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2.0;
  }

  /// The smallest value that at least the fraction `p` of the samples do not exceed.
  double percentile(double p) const {
    std::vector<double> sorted = sortedSeconds();
    if (sorted.empty()) return 0.0;
    const double rank = std::ceil(p * static_cast<double>(sorted.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
  }

  /// Sets the counters `<prefix>median_<unit>` and `<prefix>p99_<unit>`; `unit` is "ms" or "us".
  void report(benchmark::State& state, const std::string& prefix, const std::string& unit) const {
    const double scale = unit == "ms" ? 1e3 : 1e6;
    state.counters[prefix + "median_" + unit] = median() * scale;
    state.counters[prefix + "p99_" + unit] = percentile(0.99) * scale;
  }

 private:
  std::vector<double> sortedSeconds() const {
    std::vector<double> sorted = mSeconds;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }

  std::vector<double> mSeconds;
};

/// How long `work` took, in seconds.
template <typename Work>
double secondsOf(Work&& work) {
  const Clock::time_point start = Clock::now();
  work();
  return secondsSince(start);
}

/// Runs `work`, adds its time to `samples` and returns it in seconds.
template <typename Work>
double timeOnce(Samples& samples, Work&& work) {
  const double seconds = secondsOf(work);
  samples.add(seconds);
  return seconds;
}

/// Takes `--NAME=VALUE` (a positive number) out of the arguments left after
/// benchmark::Initialize; `fallback` when it is not there. Exits with status 2 on a bad value.
inline double takeOption(int& argc, char** argv, const char* name, double fallback) {
  const std::string prefix = std::string("--") + name + "=";
  double value = fallback;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) {
      argv[kept++] = argv[i];
      continue;
    }
    char* end = nullptr;
    value = std::strtod(argv[i] + prefix.size(), &end);
    if (end == argv[i] + prefix.size() || *end != '\0' || !(value > 0.0)) {
      std::fprintf(stderr, "%s: %s needs a number above 0\n", argv[0], argv[i]);
      std::exit(2);
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return value;
}

}  // namespace bench
