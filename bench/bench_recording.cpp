// The cost of recording a session: wave 0's two-role simulation (a solo
// game's server and client through the tests' session harness, comparison
// off, frames of 1/60 s, the scripted pilot flying until the wave is won)
// once with a recorder on the client writing every payload to a file, once
// without, in turns within the same run (each iteration swaps which goes
// first). Reports the recorded runs' speed as a fraction of the plain ones';
// the program fails below 0.9, or when a wave was not won.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "BenchCatalogue.h"
#include "base/StringUtils.h"
#include "net/NetRecorder.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "support/TempFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace bench_recording {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kLeastFraction = 0.9;
// Ten minutes of game time at most.
constexpr int kMaxFrames = 10 * 60 * 60;

// The seconds the flight took; 0 when the game did not start at wave 0 or
// the wave was not won.
double flyWaveZero(bool bRecorded, const std::string& path) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h.profile().startChapter = 1;
  if (bRecorded) h.onClientMade = [&](SessionClient& c) { c.recorder = new NetRecorder(fromUtf8(path), c); };
  h.start();
  GameWorld* server = h.serverRoot() ? h.serverRoot()->getGameWorld() : nullptr;
  if (h.firstDifference || !server || server->wave != 0) return 0.0;
  WavePilot pilot(h);
  const auto start = std::chrono::steady_clock::now();
  const bool bWon = pilot.flyUntil([&] { return server->wave == 1; }, kMaxFrames);
  h.client(0).recorder = nullptr;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return bWon ? seconds : 0.0;
}

double g_plainSeconds = 0.0, g_recordedSeconds = 0.0;
bool g_failed = false;

void BM_WaveZeroRecording(benchmark::State& state) {
  TempFolder files;
  const std::string path = files.path() + "/crash.ZK5.net";
  bool bRecordedFirst = false;
  for (auto _ : state) {
    double plain = 0.0, recorded = 0.0;
    if (bRecordedFirst) recorded = flyWaveZero(true, path);
    plain = flyWaveZero(false, path);
    if (!bRecordedFirst) recorded = flyWaveZero(true, path);
    bRecordedFirst = !bRecordedFirst;
    if (plain <= 0.0 || recorded <= 0.0) {
      state.SkipWithError("wave 0 did not start or was not won");
      g_failed = true;
      return;
    }
    g_plainSeconds += plain;
    g_recordedSeconds += recorded;
    state.counters["plain_s"] = plain;
    state.counters["recorded_s"] = recorded;
  }
}
ZK5_BENCHMARK(BM_WaveZeroRecording)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(10);

}  // namespace

ZK5_BENCH_VERDICT([] {
  const double fraction = g_recordedSeconds > 0.0 ? g_plainSeconds / g_recordedSeconds : 0.0;
  std::printf("wave 0 simulation recorded: %.3f of its speed without (at least %.1f)\n", fraction, kLeastFraction);
  return !g_failed && fraction >= kLeastFraction ? 0 : 1;
});

}  // namespace bench_recording
