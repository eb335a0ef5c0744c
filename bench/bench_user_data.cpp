// The player's records in memory: packing the configuration record and the
// profile store as their files hold them (compression and digest, no disk),
// and unpacking and range-checking them again.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "BenchCatalogue.h"
#include "file/PackedBlock.h"
#include "file/PackedDataFile.h"
#include "session/GameConfiguration.h"
#include "session/ProfileManager.h"

namespace bench_user_data {

namespace {

// Both benchmarks share one instance, whose records are filled with scores once and then packed
// and unpacked repeatedly.
struct Records {
  Records() {
    // The records save themselves when they go: keep that out of the user's folder.
    char folder[] = "/tmp/bench_user_data.XXXXXX";
    // mkdtemp rewrites the X's in place, so the path must be a writable array. The variable is set
    // before either record is constructed.
    if (mkdtemp(folder)) setenv("XDG_DATA_HOME", folder, 1);
    configuration = std::make_unique<GameConfiguration>();
    profiles = std::make_unique<ProfileManager>();
    for (int i = 0; i < ProfileManager::kProfileCount; ++i) {
      profiles->createProfile(u"Pilot");
      ProfileData& p = profiles->getProfile(i);
      // Every seventh wave gets a score that differs by wave and profile, so k = 14 in profile i
      // holds 14000 + i.
      for (int k = 0; k < ProfileData::kDifficulties * ProfileData::kWavesPerDifficulty; k += 7)
        p.careerWaveStats[k].score = 1000 * k + i;
    }
  }
  std::unique_ptr<GameConfiguration> configuration;
  std::unique_ptr<ProfileManager> profiles;
};

Records& records() {
  // Built on the first call, which both benchmarks make ahead of their timed loops, and destroyed
  // at program exit.
  static Records r;
  return r;
}

const uint32_t kConfigurationKey = dataFileKey(u"ZK5.hst5.00vkr");
const uint32_t kStoreKey = dataFileKey(u"ZK5.pro5.00vkr");

void BM_PackBothRecords(benchmark::State& state) {
  Records& r = records();
  for (auto _ : state) {
    // Fresh blocks each pass, so their construction and destruction are timed too.
    PackedBlock hst, pro;
    benchmark::DoNotOptimize(hst.packDataBlock(r.configuration->bytes(), GameConfiguration::kRecordSize, kConfigurationKey));
    benchmark::DoNotOptimize(pro.packDataBlock(r.profiles->bytes(), ProfileManager::kStoreSize, kStoreKey));
  }
}
ZK5_BENCHMARK(BM_PackBothRecords)->Unit(benchmark::kMillisecond);

void BM_UnpackAndValidateBothRecords(benchmark::State& state) {
  Records& r = records();
  PackedBlock hst, pro;
  // Packed once outside the loop, leaving only unpacking, copying and validation in the measured
  // time.
  hst.packDataBlock(r.configuration->bytes(), GameConfiguration::kRecordSize, kConfigurationKey);
  pro.packDataBlock(r.profiles->bytes(), ProfileManager::kStoreSize, kStoreKey);
  for (auto _ : state) {
    PackedBlock a, b;
    // Each block needs the key it was packed with; the second is not tried if the first fails.
    const bool ok = a.unpackDataBlock(hst.data, hst.size, kConfigurationKey, GameConfiguration::kRecordSize) &&
                    b.unpackDataBlock(pro.data, pro.size, kStoreKey, ProfileManager::kStoreSize);
    if (!ok) state.SkipWithError("the records did not unpack");
    // validate() takes no data and checks the record object itself, so the unpacked bytes are
    // first copied back over the shared records.
    std::memcpy(r.configuration->bytes(), a.data, a.size);
    std::memcpy(r.profiles->bytes(), b.data, b.size);
    benchmark::DoNotOptimize(r.configuration->validate() + r.profiles->validate());
  }
}
ZK5_BENCHMARK(BM_UnpackAndValidateBothRecords)->Unit(benchmark::kMillisecond);

} // namespace

}  // namespace bench_user_data
