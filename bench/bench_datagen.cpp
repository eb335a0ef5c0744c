// The data generator: the whole run (configuration, sheets, the synthesis and
// encoding of every sound and music file on the processor's threads, the
// archives and the read-back), the synthesis alone, the read-back alone, and
// as the baseline the encoding of one second of tone. The whole run must stay
// under 5 s and the read-back, which decodes every file of the archives,
// under 2 s ("budget" below 1).
//
// BM_AgainstThePreviousGenerator runs this build's datagen program on the
// data folder and a previous one on its own tables in turns (the program that
// ZK5_PREVIOUS_DATAGEN names and the folder ZK5_PREVIOUS_DATA names, such as
// the datagen and data/ of the commit before a change), and reports each
// one's median run and their ratio (x_previous).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchCatalogue.h"
#include "DataGenerator.h"
#include "DataVerifier.h"
#include "MusicComposer.h"
#include "SoundSynthesizer.h"
#include "language/ResourceManifest.h"
#include "plat/Process.h"
#include "plat/VorbisEncoder.h"
#include "support/TempFolder.h"

namespace bench_datagen {

namespace {

ResourceManifest sourceManifest() {
  std::ifstream in(std::string(ZK5_SOURCE_DATA) + "/resources.manifest", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ResourceManifest manifest;
  UString error;
  manifest.parse(text.str(), error);
  return manifest;
}

void BM_EncodeOneSecondBaseline(benchmark::State& state) {
  std::vector<float> tone(SoundSynthesizer::kRate);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = float(0.5 * std::sin(0.05 * double(i)));
  for (auto _ : state) {
    std::vector<uint8_t> bytes;
    std::string error;
    plat::encodeVorbisMono(tone.data(), tone.size(), SoundSynthesizer::kRate, DataGenerator::kVorbisQuality, 1, bytes,
                           error);
    benchmark::DoNotOptimize(bytes);
  }
}
ZK5_BENCHMARK(BM_EncodeOneSecondBaseline)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEverySoundAndTune(benchmark::State& state) {
  const ResourceManifest manifest = sourceManifest();
  for (auto _ : state) {
    size_t samples = 0;
    for (const ResourceManifest::SoundRow& row : manifest.sounds) samples += SoundSynthesizer::synthesise(row).size();
    for (const ResourceManifest::MusicRow& row : manifest.music) samples += MusicComposer::compose(row).size();
    benchmark::DoNotOptimize(samples);
  }
}
ZK5_BENCHMARK(BM_SynthesiseEverySoundAndTune)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WholeGeneratorRun(benchmark::State& state) {
  TempFolder out;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::string problem;
    if (!DataGenerator::run(ZK5_SOURCE_DATA, out.path(), problem)) state.SkipWithError(problem.c_str());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["budget"] = seconds / double(state.iterations()) / 5.0;
}
ZK5_BENCHMARK(BM_WholeGeneratorRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadBackOfTheWholeArchive(benchmark::State& state) {
  TempFolder out;
  std::string problem;
  if (!DataGenerator::run(ZK5_SOURCE_DATA, out.path(), problem)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  std::ifstream in(std::string(ZK5_SOURCE_DATA) + "/resources.manifest", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const ResourceManifest manifest = sourceManifest();
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!DataVerifier::verify(out.path() + "/", manifest, text.str(), problem)) state.SkipWithError(problem.c_str());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["budget"] = seconds / double(state.iterations()) / 2.0;
}
ZK5_BENCHMARK(BM_ReadBackOfTheWholeArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

// One run of a generator program into a fresh folder, in seconds; negative
// when it failed.
double programRun(const std::string& program, const std::string& data) {
  TempFolder out;
  const auto start = std::chrono::steady_clock::now();
  const plat::ProcessResult result = plat::runProcess(program, {data, out.path()}, {});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result.exited && result.exitStatus == 0 ? seconds : -1.0;
}

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_AgainstThePreviousGenerator(benchmark::State& state) {
  const char* previous = std::getenv("ZK5_PREVIOUS_DATAGEN");
  const char* previousData = std::getenv("ZK5_PREVIOUS_DATA");
  if (!previous || !*previous || !previousData || !*previousData) {
    state.SkipWithError("ZK5_PREVIOUS_DATAGEN and ZK5_PREVIOUS_DATA name no previous datagen and its tables");
    return;
  }
  std::vector<double> now, before;
  for (auto _ : state) {
    const double a = programRun(ZK5_DATAGEN_PATH, ZK5_SOURCE_DATA), b = programRun(previous, previousData);
    if (a < 0.0 || b < 0.0) {
      state.SkipWithError(a < 0.0 ? "this build's datagen failed" : "the previous datagen failed");
      return;
    }
    now.push_back(a);
    before.push_back(b);
    state.SetIterationTime(a);
  }
  state.counters["now_ms"] = median(now) * 1000.0;
  state.counters["previous_ms"] = median(before) * 1000.0;
  state.counters["x_previous"] = median(now) / median(before);
  state.counters["budget"] = median(now) / 5.0;
}
ZK5_BENCHMARK(BM_AgainstThePreviousGenerator)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

}  // namespace bench_datagen
