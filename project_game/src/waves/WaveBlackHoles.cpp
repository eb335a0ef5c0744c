/*
 * Sets out a row of roaming portals and sends groups of enemies hopping round them. The portals
 * are made first and collected in a list, because every enemy's commands take them as targets and
 * so follow them as they move. One generator per portal holds a group, and a master generator lets
 * one group into play at a time. The variant decides the number of portals, and with it the number
 * of groups.
 */
#include "waves/WaveBlackHoles.h"

#include <cstdint>
#include <vector>

#include "base/ErrorManager.h"
#include "base/V3.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/Portal.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "nav/NavGotoCurve.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "waves/Wave4CyclicGroups.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBlackHoles, Wave, QEL_FACTORY(WaveBlackHoles));

namespace WaveBlackHolesLocal {

// The portals start in a row 0.15 H above the top edge and roam, at 75
// units a second, a column of the field one W wide, from -0.4 H to 0.9 H.
constexpr double kPortalStartY = 1.15;
constexpr int32_t kRepeatCurve = 2;
constexpr float kCurveSpeed = 75.0f;
constexpr float kCurveTop = 0.9f, kCurveBottom = -0.4f;
constexpr float kCurveHandle = 200.0f;
// Each group's generator releases an enemy at once and then every 0.25 s.
constexpr double kReleaseSeconds = 0.25;
// The hop: 0.1 s in a portal, then 2 s of sine-eased glide to the next.
constexpr int32_t kRepeatChain = 1;
constexpr double kSitSeconds = 0.1;
constexpr int32_t kGlideEasing = 6;
constexpr float kGlideRate = 0.5f;
constexpr double kGlideSeconds = 2.0;
constexpr int32_t kLookAtShip = 2;

// Group 0 is all morblings, group 1 alternates them with Morblets, group 3 is egg-laying saucers,
// and the others are Morblets. Frames go up by 2 with k and by 16 with the group: group 1 starts
// its Morblets at 18, group 2 at 32.
Enemy* makeHopper(int32_t group, int32_t k) {
  if (group == 3) return WaveSpawn::make<UfoSaucerEggLayer>();
  if (group == 0 || (group == 1 && k % 2 == 0)) return WaveSpawn::make<MorblingEnemy>();
  auto* morblet = WaveSpawn::make<Morblet>();
  morblet->setSkinStyle(0, 2 * (k + 8 * group));
  morblet->setLookMode(kLookAtShip);
  return morblet;
}

// Around the ring for ever: sit in portal m, glide to the next, skip one.
void hopAround(Enemy* enemy, const std::vector<Portal*>& portals) {
  const int32_t n = int32_t(portals.size());
  enemy->navigator->setLoopMode(kRepeatChain);
  int32_t m = 0;
  for (int32_t step = 0; step < n; ++step) {
    WaveSpawn::command<NavPoint>(
        enemy->navigator, [](NavPoint& c) { c.setup(V3(0.0f, 0.0f, 0.0f), 0.0f); },
        [&](NavPoint& c) {
          c.setTarget(portals[size_t(m)]);
          c.setDuration(kSitSeconds);
        });
    const int32_t next = (m + 1) % n;
    WaveSpawn::command<NavPoint>(
        enemy->navigator, [](NavPoint& c) { c.setup(V3(0.0f, 0.0f, 0.0f), 0.0f); },
        [&](NavPoint& c) {
          c.setTarget(portals[size_t(next)]);
          c.setInfluence(kGlideEasing, kGlideRate);
          c.setDuration(kGlideSeconds);
        });
    // A step moves m on by two, so after n steps it is back at 0 and the chain closes for even and
    // odd n. With five portals the pairs are 0-1, 2-3, 4-0, 1-2 and 3-4, at 2.1 s each, 10.5 s a
    // round.
    m = (next + 1) % n;
  }
}

}  // namespace WaveBlackHolesLocal

WaveBlackHoles::WaveBlackHoles() {
  titleTextId = textKey(u"WAVEBLACKHOLES");
}

void WaveBlackHoles::local_createWave() {
  using namespace WaveBlackHolesLocal;
  auto* master = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                  [](EnemyGeneratorN& g) { g.construct(1); });
  const int32_t numHoles = holeCount(variant);
  QEL_ASSERT(numHoles<10);
  std::vector<Portal*> portals;
  for (int32_t i = 0; i < numHoles; ++i) {
    // Needs at least two portals, as one would divide 0 by 0. Five give t = 0, 0.25, 0.5, 0.75 and
    // 1, and starts from -W to W in steps of W / 2.
    const float t = float(i) / float(numHoles - 1);
    auto* portal = WaveSpawn::into<Portal>(WaveSpawn::enemyContainer());
    portal->navigator->setLoopMode(kRepeatCurve);
    portal->navigator->setPosition(V3(-W() + 2.0f * W() * t, scaled(H(), kPortalStartY), 0.0f), 0.0f, nullptr);
    WaveSpawn::command<NavGotoCurve>(portal->navigator, [&](NavGotoCurve& c) {
      // The box slides with t from -1..0 for the first portal to 0..1 for the last, so neighbours
      // overlap but none reaches past the side edges.
      c.setup(kCurveSpeed, false, t - 1.0f, kCurveTop, t, kCurveBottom, kCurveHandle);
    });
    portals.push_back(portal);
  }
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = kReleaseSeconds,
                                            .separationDelayMax = kReleaseSeconds,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = false};
  for (int32_t j = 0; j < numHoles; ++j) {
    auto* hole = WaveSpawn::memberOf<EnemyGenerator>(*master, [&](EnemyGenerator& g) { g.construct(timing); });
    for (int32_t k = 0; k < ENEMIES_PER_HOLE; ++k) {
      // j chooses the kind of enemy and not where it begins: every hopper starts its round at
      // portal 0.
      Enemy* enemy = makeHopper(j, k);
      hole->addMember(enemy);
      hopAround(enemy, portals);
    }
  }
}

// The zoom follows the same variant that sets the number of portals, by the rule Wave4CyclicGroups
// keeps.
void WaveBlackHoles::local_setup() { Wave4CyclicGroups::setupZoomByVariant(*this); }
