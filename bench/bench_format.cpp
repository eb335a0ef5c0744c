// Formatting of log-style lines against a plain concatenation baseline.
#include <benchmark/benchmark.h>

#include "BenchCatalogue.h"
#include "base/Format.h"

namespace bench_format {

static void BM_ConcatBaseline(benchmark::State& state) {
  const UString name = u"Logger::log";
  for (auto _ : state) {
    // Counts as a use of the string, so the optimiser cannot drop the concatenation being timed.
    UString s = name + u"(): " + u"Started.";
    benchmark::DoNotOptimize(s);
  }
}
ZK5_BENCHMARK(BM_ConcatBaseline);

static void BM_FormatLogLine(benchmark::State& state) {
  const UString name = u"Logger::log";
  for (auto _ : state) {
    // Yields "Logger::log(): Started. 42 0.250"; the baseline's text ends at "Started.", so the
    // gap between the two also includes converting both numbers.
    UString s = formatString(u"%s(): %s %d %.3lf", name, u"Started.", 42, 0.25);
    benchmark::DoNotOptimize(s);
  }
}
ZK5_BENCHMARK(BM_FormatLogLine);

}  // namespace bench_format
