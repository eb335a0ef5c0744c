/*
 * Lays out all twelve paths up front, then fills one outer generator with three inner ones whose
 * groups hold the enemies. The paths are shared: each is flown by one member from every second
 * group, twelve members in all, so the array must be complete before the first follow command
 * takes a pointer from it. buildPath shapes a path from side and place, makeMember picks the
 * creature from variant, generator, group and place, and local_createWave pairs the two by the
 * same place number k.
 */
#include "waves/WaveSplitCurtains.h"

#include <cmath>

#include "base/V3.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/Navigator.h"
#include "waves/Wave4CyclicGroups.h"
#include "waves/WaveCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveSplitCurtains, Wave, QEL_FACTORY(WaveSplitCurtains));

namespace WaveSplitCurtainsLocal {

// The paths start 0.025 W to 0.275 W beside the centre at 1.15 H heading
// down and end on a circle of 1.2 W, from -pi/4 to pi/8, heading out.
constexpr float kStartBase = 0.025f;
constexpr float kStartStep = 0.05f;
constexpr double kStartHeight = 1.15;
constexpr float kStartHandle = -200.0f;
constexpr float kEndRadius = 1.2f;
constexpr float kEndHandle = 200.0f;
constexpr float kEndFan = 1.1780972f;
constexpr float kEndFirst = 0.7853982f;
constexpr double kRelease = 0.5;
constexpr int32_t kOrientAlong = 1;
constexpr int32_t kLinear = 1;
constexpr float kGroupDimming = 0.39999998f;
constexpr float kPlaceDimming = 0.5f;

AnimatedPath* buildPath(float s, int32_t i) {
  const float w = Wave::W();
  // Spreads the six end angles evenly, 13.5 degrees apart: i = 0 gives -45 degrees, i = 5 gives
  // 22.5. The divisor 5 is PATHS_PER_SIDE - 1 and has to change with it.
  const float a = float(i) / 5.0f * kEndFan - kEndFirst;
  const float c = std::cos(a), sn = std::sin(a);
  auto* path = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(0, 0.0f, 0.0f); });
  path->addSegment(V3(s * (kStartBase + kStartStep * float(i)) * w, Wave::scaled(Wave::H(), kStartHeight), 0.0f),
                   V3(0.0f, kStartHandle, 0.0f));
  // s multiplies x alone, in the point and in the handle, so the left path is an exact mirror
  // image at the same heights.
  path->addSegment(V3(s * kEndRadius * w * c, kEndRadius * w * sn, 0.0f), V3(s * kEndHandle * c, kEndHandle * sn, 0.0f));
  return path;
}

// The member at place k of group j in generator g.
Enemy* makeMember(int32_t variant, int32_t g, int32_t j, int32_t k) {
  // Generator 0 is all first class and generator 2 has none. In generator 1 the parity of k
  // decides, and since k has the parity of j, whole groups alternate instead of mixing.
  const bool bFirstClass = g == 0 || (g == 1 && k % 2 == 0);
  if (variant == 0) {
    if (bFirstClass) return WaveCrew::make(WaveCrew::Kind::Morbling, 0);
    // Dims by group: j = 0 stays at 1.0, j = 7 drops to 0.6.
    return WaveCrew::make(WaveCrew::Kind::Morblet, k * g, 1.0f - float(j) / 7.0f * kGroupDimming);
  }
  // Dims by place here, from 1.0 at k = 0 to 0.5 at k = 5, for both classes.
  const float brightness = 1.0f - float(k) / 5.0f * kPlaceDimming;
  constexpr int32_t kFrame = 12;
  return WaveCrew::make(bFirstClass ? WaveCrew::Kind::EggLayer : WaveCrew::Kind::Zapper, kFrame, brightness);
}

}  // namespace WaveSplitCurtainsLocal

WaveSplitCurtains::WaveSplitCurtains() {
  titleTextId = textKey(u"WAVESPLITCURTAINS");
  bCleanSweepBonus = true;
}

void WaveSplitCurtains::local_createWave() {
  using namespace WaveSplitCurtainsLocal;
  AnimatedPath* paths[2 * PATHS_PER_SIDE];
  for (int32_t m = 0; m < 2; ++m)
    for (int32_t i = 0; i < PATHS_PER_SIDE; ++i) paths[PATHS_PER_SIDE * m + i] = buildPath(m == 0 ? 1.0f : -1.0f, i);
  auto* outer = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                 [](EnemyGeneratorN& g) { g.construct(1); });
  // Equal minimum and maximum make the gap between groups a fixed 0.5 s.
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = kRelease,
                                            .separationDelayMax = kRelease,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = false};
  for (int32_t g = 0; g < GENERATORS; ++g) {
    auto* generator = WaveSpawn::memberOf<EnemyGenerator>(*outer, [&](EnemyGenerator& e) { e.construct(timing); });
    for (int32_t j = 0; j < GROUPS_PER_GENERATOR; ++j) {
      auto* group = WaveSpawn::memberOf<EnemyGroup>(*generator);
      for (int32_t m = 0; m < 2; ++m) {
        // Even groups take places 0, 2, 4 and odd ones 1, 3, 5, so neighbouring groups never share
        // a path.
        for (int32_t k = j % 2; k < PATHS_PER_SIDE; k += 2) {
          Enemy* member = makeMember(variant, g, j, k);
          group->addMember(member);
          member->navigator->setOrientationMode(kOrientAlong);
          AnimatedPath* path = paths[PATHS_PER_SIDE * m + k];
          WaveSpawn::command<NavFollowPathBetween>(member->navigator, [&](NavFollowPathBetween& c) {
            c.setup(path, 0.0f, 1.0f, kLinear, RIDE_RATE, true);
          });
          WaveSpawn::removalOn(member->navigator);
        }
      }
    }
  }
}

void WaveSplitCurtains::local_setup() { Wave4CyclicGroups::setupZoomByVariant(*this); }
