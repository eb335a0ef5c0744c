// The loading screen headless on one core, over the data that the build
// writes beside the program: the first start-up phase alone (engine, game
// root, main archive, the pre-loader's sheets and the loading screen), and
// the same followed by all 441 loading steps, slice by slice as the frames
// run them, up to the second start-up phase. The difference is the cost of
// the steps; the whole should stay well under a second. The font block is
// timed on its own as well (under 100 ms).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchCatalogue.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"

namespace bench_loader {

namespace {

// A data folder of its own and the headless backends, once for the program.
struct BenchFolder {
  BenchFolder() {
    char name[] = "/tmp/bench_loader.XXXXXX";
    if (mkdtemp(name)) {
      folder = name;
      setenv("XDG_DATA_HOME", name, 1);
    }
    setenv("ZK5_HEADLESS", "1", 1);
  }
  ~BenchFolder() {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  std::string folder;
};

void prepare() { static BenchFolder folder; }

// Engine and root through the first phase; with bLoad, every slice until the
// loading screen has run its last step.
int run(bool bLoad) {
  auto engine = std::make_unique<Qel>();
  auto root = std::make_unique<MyGlobal>();
  root->initPreLoader();
  auto* loader = static_cast<Loader*>(root->contextManager->pFirstChild);
  int slices = 0;
  while (bLoad && loader->currentStep < Loader::STEP_COUNT) {
    qel->frameTimer.previousTime = qel->frameTimer.currentTime;
    qel->frameTimer.currentTime += 0.016;
    root->contextManager->doTick(0.0, 0.0);
    ++slices;
  }
  root.reset();
  engine.reset();
  return slices;
}

void BM_FirstStartUpPhaseBaseline(benchmark::State& state) {
  prepare();
  for (auto _ : state) benchmark::DoNotOptimize(run(false));
}
ZK5_BENCHMARK(BM_FirstStartUpPhaseBaseline)->Unit(benchmark::kMillisecond);

void BM_FirstPhaseAndAll441LoadingSteps(benchmark::State& state) {
  prepare();
  int slices = 0;
  for (auto _ : state) slices = run(true);
  state.counters["slices"] = slices;
}
ZK5_BENCHMARK(BM_FirstPhaseAndAll441LoadingSteps)->Unit(benchmark::kMillisecond);

// The font block alone: steps 429-440 (glyph pages, symbol sheets and the
// five fonts with their caches) after the steps before them, untimed.
void BM_FontSteps429To440(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Qel>();
    auto root = std::make_unique<MyGlobal>();
    root->initPreLoader();
    auto* loader = static_cast<Loader*>(root->contextManager->pFirstChild);
    while (loader->currentStep < 428) loader->loadStuff(false);
    state.ResumeTiming();
    while (loader->currentStep < 440) loader->loadStuff(false);
    state.PauseTiming();
    root.reset();
    engine.reset();
    state.ResumeTiming();
  }
}
ZK5_BENCHMARK(BM_FontSteps429To440)->Unit(benchmark::kMillisecond);

} // namespace

}  // namespace bench_loader
