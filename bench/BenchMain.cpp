// The benchmarks' one program. Usage:
//   zk5_bench [BENCH...] [benchmark options]
// Each BENCH ("bench_packet", or "packet") selects the benchmarks of that
// bench file, as a --benchmark_filter would; a filter given among the options
// holds over them. With no bench named, the filter selects as in any Google
// Benchmark program (every benchmark without one). "--list" prints the
// benches and their benchmarks. The exit status is 0 when the verdict of every
// bench that ran passes (a run that the filter left empty passes too), 1 when
// one fails, 2 on a wrong argument.
//
// The benches set up process-wide state of their own (data folders in the
// environment, engines kept for all their runs), so each bench's figures are
// taken in a process of its own: scripts/bench runs the program once per bench.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchCatalogue.h"

int main(int argc, char** argv) {
  const BenchCatalogue& catalogue = BenchCatalogue::instance();
  std::vector<const BenchCatalogue::Bench*> selected;
  std::vector<char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--list") == 0) {
      for (const BenchCatalogue::Bench& b : catalogue.benches()) {
        std::printf("%s:", b.name.c_str());
        for (const std::string& name : b.benchmarks) std::printf(" %s", name.c_str());
        std::printf("\n");
      }
      return 0;
    }
    if (argv[i][0] == '-') {
      args.push_back(argv[i]);
      continue;
    }
    const BenchCatalogue::Bench* bench = catalogue.find(argv[i]);
    if (!bench) {
      std::fprintf(stderr, "zk5_bench: no bench named %s (--list names them)\n", argv[i]);
      return 2;
    }
    selected.push_back(bench);
  }
  // The benches' filter goes first, so that one among the options overrides it.
  std::string filter;
  for (const BenchCatalogue::Bench* b : selected) {
    filter += (filter.empty() ? "" : "|") + BenchCatalogue::filterOf(*b);
  }
  filter = "--benchmark_filter=" + filter;
  if (!selected.empty()) args.insert(args.begin() + 1, filter.data());
  int count = int(args.size());
  args.push_back(nullptr);

  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return catalogue.verdictOfTheRun();
}
