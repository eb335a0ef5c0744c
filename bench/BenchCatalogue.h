#pragma once
// The benchmarks of every bench file, linked into one program (zk5_bench).
// Each file registers its benchmarks with ZK5_BENCHMARK and, when it judges
// its figures, its verdict with ZK5_BENCH_VERDICT; the file's name without
// ".cpp" (bench_packet) names its bench. The program runs the benchmarks that
// its filter selects, then the verdict of every bench whose benchmarks ran.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

class BenchCatalogue {
 public:
  using Function = void (*)(benchmark::State&);
  // 0 passes.
  using Verdict = std::function<int()>;

  struct Bench {
    std::string name;
    std::vector<std::string> benchmarks;
    Verdict verdict;
    bool bRan = false;
  };

  static BenchCatalogue& instance();

  // The bench of FILE (a source path) registers benchmark NAME, which marks
  // the bench as run when it runs.
  benchmark::internal::Benchmark* addBenchmark(const char* file, const char* name, Function function);
  bool addVerdict(const char* file, Verdict verdict);

  const std::vector<Bench>& benches() const { return benches_; }
  // The bench of that name ("bench_packet", or "packet"); null when there is none.
  const Bench* find(const std::string& name) const;
  // The filter that selects exactly the bench's benchmarks.
  static std::string filterOf(const Bench& bench);
  // The verdicts of the benches that ran: 0 when all of them pass. Each
  // failing bench is named on standard output.
  int verdictOfTheRun() const;

  // The bench's name of a source path: its file name without the extension.
  static std::string benchNameOf(const char* file);

 private:
  Bench& benchOf(const char* file);

  std::vector<Bench> benches_;
};

#define ZK5_BENCH_CONCAT_(a, b) a##b
#define ZK5_BENCH_CONCAT(a, b) ZK5_BENCH_CONCAT_(a, b)

// In place of the library's BENCHMARK(fn): registers fn under its own name,
// as a benchmark of this file's bench. Options chain as on BENCHMARK.
#define ZK5_BENCHMARK(fn)                                                                           \
  [[maybe_unused]] static benchmark::internal::Benchmark* const ZK5_BENCH_CONCAT(zk5Benchmark_, __LINE__) = \
      BenchCatalogue::instance().addBenchmark(__FILE__, #fn, fn)

// The verdict of this file's bench (a callable returning 0 to pass), asked
// after the run when any of its benchmarks ran.
#define ZK5_BENCH_VERDICT(...)                                             \
  [[maybe_unused]] static const bool ZK5_BENCH_CONCAT(zk5BenchVerdict_, __LINE__) = \
      BenchCatalogue::instance().addVerdict(__FILE__, __VA_ARGS__)
