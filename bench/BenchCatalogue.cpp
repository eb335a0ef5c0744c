/*
 * Registrations fill one shared list, where a benchmark and a verdict from the same file meet in
 * one entry, whichever comes first. A benchmark marks its entry as it runs. The verdict pass reads
 * those marks, so it must follow the run.
 */
#include "BenchCatalogue.h"

#include <cstdio>

BenchCatalogue& BenchCatalogue::instance() {
  // Built on the first call, so static initialisers in other files can register in any order.
  static BenchCatalogue catalogue;
  return catalogue;
}

std::string BenchCatalogue::benchNameOf(const char* file) {
  std::string name(file);
  const size_t slash = name.find_last_of('/');
  // The directories go first, so a dot in one cannot cut the name: "a.b/bench_packet.cpp" gives
  // "bench_packet".
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

BenchCatalogue::Bench& BenchCatalogue::benchOf(const char* file) {
  const std::string name = benchNameOf(file);
  for (Bench& b : benches_) {
    if (b.name == name) return b;
  }
  benches_.push_back({name, {}, {}, false});
  return benches_.back();
}

benchmark::internal::Benchmark* BenchCatalogue::addBenchmark(const char* file, const char* name, Function function) {
  Bench& bench = benchOf(file);
  bench.benchmarks.push_back(name);
  // The callback keeps the name, not the reference: a later registration may grow benches_ and
  // move its entries.
  const std::string benchName = bench.name;
  return benchmark::RegisterBenchmark(name, [this, benchName, function](benchmark::State& state) {
    for (Bench& b : benches_) {
      if (b.name == benchName) b.bRan = true;
    }
    function(state);
  });
}

bool BenchCatalogue::addVerdict(const char* file, Verdict verdict) {
  benchOf(file).verdict = std::move(verdict);
  return true;
}

const BenchCatalogue::Bench* BenchCatalogue::find(const std::string& name) const {
  for (const Bench& b : benches_) {
    if (b.name == name || b.name == "bench_" + name) return &b;
  }
  return nullptr;
}

std::string BenchCatalogue::filterOf(const Bench& bench) {
  // The names are plain identifiers; a run's name goes on after a slash
  // (BM_Packet/iterations:3/real_time).
  std::string filter = "^(";
  for (size_t i = 0; i < bench.benchmarks.size(); ++i) filter += (i ? "|" : "") + bench.benchmarks[i];
  // "^(BM_A|BM_B)(/|$)" takes BM_A/8 but not BM_A2.
  return filter + ")(/|$)";
}

int BenchCatalogue::verdictOfTheRun() const {
  int status = 0;
  for (const Bench& b : benches_) {
    if (!b.bRan || !b.verdict) continue;
    if (b.verdict() != 0) {
      std::printf("%s: the figures fail the bench's bound\n", b.name.c_str());
      // The loop goes on, so every failing bench gets named.
      status = 1;
    }
  }
  return status;
}
