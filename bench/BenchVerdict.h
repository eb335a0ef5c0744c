#pragma once
// The main of a benchmark program that fails below its bound: the
// benchmarks run as the library's own main runs them, then the verdict
// decides the exit status (0 passes; a program whose benchmarks were
// filtered out passes too).

#include <benchmark/benchmark.h>

#include <functional>

inline int runBenchmarksWithVerdict(int argc, char** argv, const std::function<int()>& verdict) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const size_t ran = benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return ran == 0 ? 0 : verdict();
}
