/*
 * Builds a generator with six pods and gives each pod sixteen members that already carry their
 * fall and their removal in their navigators. The pods leave the generator almost together; what
 * sets them apart is the shuffled list of first releases. A member's kind and frame follow from
 * its index alone, so every pod holds the same crew in the same order.
 */
#include "waves/WaveSpawnerRow.h"

#include <cstdint>
#include <utility>

#include "base/V3.h"
#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/SpawnerPod.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "waves/SpawnerCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveSpawnerRow, Wave, QEL_FACTORY(WaveSpawnerRow));

namespace WaveSpawnerRowLocal {

// The pods let out one at a time, 0.1 s apart, from the first tick.
constexpr double kPodGap = 0.1;
// Six pods at -0.8 W .. 0.8 W, from 1.15 H down to 0.8 H; their first
// releases twice a shuffled 2 .. 7 s.
constexpr int32_t kPods = 6;
constexpr int32_t kSwaps = 32;
constexpr double kRowSide = 0.8;
constexpr double kStartHeight = 1.15;
constexpr double kStopHeight = 0.8;
constexpr double kFallHeight = -1.15;
constexpr float kSpeed = 100.0f;
// Groups of four, 0.5 s apart, 12 s between groups.
constexpr int32_t kBurstsPerCycle = 4;
constexpr int32_t kPerBurst = 1;
constexpr double kCyclePause = 12.0;
constexpr double kBurstGap = 0.5;
constexpr int32_t kMembers = 16;
// Equal to kBurstsPerCycle x kPerBurst, so that each group let out is of a single kind. The 16
// members make 16 / 4 = 4 groups, one for each case in makeMember.
constexpr int32_t kPerKind = 4;
constexpr int32_t kLookAtPlayer = 2;

Enemy* makeMember(int32_t j) {
  switch (j / kPerKind) {
    case 0:
      return WaveSpawn::make<MorblingEnemy>();
    case 1: {
      auto* morblet = WaveSpawn::make<Morblet>();
      // The negated index sets neighbours one frame apart: the morblets, j = 4 .. 7, get -4 .. -7.
      morblet->setSkinStyle(0, -j);
      morblet->setLookMode(kLookAtPlayer);
      return morblet;
    }
    case 2: {
      auto* layer = WaveSpawn::make<MorbletEggLayer>();
      SpawnerCrew::dressPilot(*layer, -j);
      return layer;
    }
    default: {
      EggShell2* shell = SpawnerCrew::makeShell();
      auto* layer = WaveSpawn::make<MorbletEggLayer>();
      SpawnerCrew::holdInShell(*shell, *layer, -j);
      return shell;
    }
  }
}

}  // namespace WaveSpawnerRowLocal

WaveSpawnerRow::WaveSpawnerRow() {
  titleTextId = textKey(u"WAVESPAWNERROW");
  bCleanSweepBonus = true;
}

void WaveSpawnerRow::local_createWave() {
  using namespace WaveSpawnerRowLocal;
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = kPodGap,
                                            .separationDelayMax = kPodGap,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = false};
  auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                    [&](EnemyGenerator& g) { g.construct(timing); });
  float delays[kPods] = {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
  // Swapping only reorders the list, so each delay is still used by exactly one pod; drawing the
  // same index twice changes nothing. The two draws are separate statements, which fixes their
  // order.
  for (int32_t s = 0; s < kSwaps; ++s) {
    const int32_t a = WaveSpawn::drawI(kPods);
    const int32_t b = WaveSpawn::drawI(kPods);
    std::swap(delays[a], delays[b]);
  }
  const float w = W(), h = H();
  for (int32_t i = 0; i < kPods; ++i) {
    // Divides by the number of gaps, so both ends are reached: x runs -0.8, -0.48, -0.16, 0.16,
    // 0.48, 0.8 times W. This needs at least two pods.
    const float x = float(-kRowSide * double(w) + 2.0 * kRowSide * double(w) * double(i) / double(kPods - 1));
    // First releases fall at 4, 6, 8, 10, 12 and 14 s, no two pods alike.
    const double firstRelease = 2.0 * double(delays[i]);
    auto* pod = WaveSpawn::make<SpawnerPod>(
        [&](SpawnerPod& p) { p.construct(kBurstsPerCycle, kPerBurst, firstRelease, kCyclePause, kBurstGap); });
    generator->addMember(pod);
    pod->setOptional();
    pod->navigator->setPosition(V3(x, scaled(h, kStartHeight), 0.0f), 0.0f, nullptr);
    WaveSpawn::command<NavGotoPoint>(pod->navigator, [&](NavGotoPoint& c) {
      c.setup(kSpeed, false, V3(x, scaled(h, kStopHeight), 0.0f));
    });
    for (int32_t j = 0; j < kMembers; ++j) {
      Enemy* member = makeMember(j);
      SpawnerCrew::intoPod(*pod, *member);
      // The target shares the pod's x, which makes the fall vertical.
      WaveSpawn::command<NavGotoPoint>(member->navigator, [&](NavGotoPoint& c) {
        c.setup(kSpeed, false, V3(x, scaled(h, kFallHeight), 0.0f));
      });
      // Has to be queued after the fall: commands are taken in turn, and the member is to be
      // removed only once it has arrived below the field.
      WaveSpawn::removalOn(member->navigator);
    }
  }
}
