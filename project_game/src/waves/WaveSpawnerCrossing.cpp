/*
 * Builds the whole crossing in one go: a generator, sixteen pods with their start, straight course
 * and release timing, and four members inside each pod. After that the generator and the pods run
 * on their own timers. Each pod takes its session draws in a fixed order (direction, offset,
 * pause, then the egg layers' frames), so moving one of these calls shifts every draw after it.
 */
#include "waves/WaveSpawnerCrossing.h"

#include <cmath>
#include <cstdint>

#include "base/LogicalScreen.h"
#include "base/V3.h"
#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/SpawnerPod.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "waves/SpawnerCrew.h"
#include "waves/WaveSpawn.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(WaveSpawnerCrossing, Wave, QEL_FACTORY(WaveSpawnerCrossing));

namespace WaveSpawnerCrossingLocal {

// The lines run between points 70 outside the field.
constexpr float kMargin = 70.0f;
// One pod let out at once, then one every 3 s.
constexpr double kPodGap = 3.0;
// With no initial delay and equal separation bounds, the last pod comes out 15 x 3 = 45 s after
// the first.
constexpr int32_t kPods = 16;
// A direction in [pi/4, 3 pi/4), an offset along it below 0.75 H; the line
// runs across it.
constexpr float kDirectionStart = 0.7853982f;
constexpr float kDirectionRange = 1.5707962f;
constexpr double kOffsetShare = 0.75;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kSpeed = 100.0f;
// One member at a time, 3 s after the pod is out, then a drawn pause of
// 0.5 .. 1 s.
constexpr int32_t kBurstsPerCycle = 1;
constexpr int32_t kPerBurst = 1;
constexpr double kFirstRelease = 3.0;
constexpr float kPauseBase = 0.5f;
constexpr float kPauseRange = 0.5f;
constexpr double kBurstGap = 1.0;
constexpr int32_t kMembers = 4;
constexpr int32_t kLayerFrames = 48;

// Of j = 0 .. 3 the two ends are morblings and 1 and 2 are eggs. For an egg the shell is what the
// pod receives; the layer travels inside it and is not added to the pod by itself.
Enemy* makeMember(int32_t j) {
  if (j == 0 || j == kMembers - 1) return WaveSpawn::make<MorblingEnemy>();
  EggShell2* shell = SpawnerCrew::makeShell();
  auto* layer = WaveSpawn::make<MorbletEggLayer>();
  SpawnerCrew::holdInShell(*shell, *layer, WaveSpawn::drawI(kLayerFrames));
  return shell;
}

}  // namespace WaveSpawnerCrossingLocal

WaveSpawnerCrossing::WaveSpawnerCrossing() {
  titleTextId = textKey(u"WAVESPAWNERCROSSING");
}

void WaveSpawnerCrossing::local_setup() {
  Wave::local_setup();
  // On the logical screen, alike on every peer whatever its window.
  addWarningStrip(V3(0.0f, -float(kLogicalScreenHeight) * zoom, 0.0f), float(kLogicalScreenWidth / 2), true);
}

void WaveSpawnerCrossing::local_createWave() {
  using namespace WaveSpawnerCrossingLocal;
  const float m = kMargin * zoom;
  const GameWorld::Rect frame{-W() - m, H() + m, W() + m, -H() - m};
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = kPodGap,
                                            .separationDelayMax = kPodGap,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = false};
  auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                    [&](EnemyGenerator& g) { g.construct(timing); });
  for (int32_t i = 0; i < kPods; ++i) {
    // The line passes through the foot point at distance d from the centre in direction a, at
    // right angles to that direction. Since a stays within 45 degrees of straight up and d is not
    // negative, the foot lies at or above the centre and the line never tilts by more than 45
    // degrees. With a = pi/2 and d = 100 the pod crosses level at y = 100.
    const float a = kDirectionStart + WaveSpawn::drawF(kDirectionRange);
    const float d = WaveSpawn::drawF(scaled(H(), kOffsetShare));
    const V3 across(d * std::cos(a), d * std::sin(a), 0.0f);
    // A quarter turn added to a points into the left half, a quarter turn taken off into the
    // right, whatever a was drawn.
    const V3 leftEnd = frame.edgePointFrom(across, a + kQuarterTurn);
    const V3 rightEnd = frame.edgePointFrom(across, a - kQuarterTurn);
    const V3& start = i % 2 == 0 ? rightEnd : leftEnd;
    const V3& target = i % 2 == 0 ? leftEnd : rightEnd;
    // The steps of WaveSpawn::memberOf written out, with the pause drawn between registering and
    // constructing the pod.
    auto* pod = new SpawnerPod;
    WaveSpawn::registerNew(pod);
    const double pause = double(kPauseBase + WaveSpawn::drawF(kPauseRange));
    pod->construct(kBurstsPerCycle, kPerBurst, kFirstRelease, pause, kBurstGap);
    WaveSpawn::postReplicate(pod);
    generator->addMember(pod);
    pod->navigator->setPosition(start, 0.0f, nullptr);
    WaveSpawn::command<NavGotoPoint>(pod->navigator, [&](NavGotoPoint& c) { c.setup(kSpeed, false, target); });
    for (int32_t j = 0; j < kMembers; ++j) SpawnerCrew::intoPod(*pod, *makeMember(j));
  }
}
