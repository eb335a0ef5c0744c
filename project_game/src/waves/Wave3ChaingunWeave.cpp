/*
 * Sets up three turrets, four lanes and five swarms, in that order, since each stage uses what the
 * one before it left. The turret loop stores its x positions in xs, the lanes take their inner
 * points from them, and the riders get pointers to the lanes. The lanes are built once and shared
 * by all the swarms. An outer generator holds the swarms, and each swarm holds one generator per
 * lane with that lane's morblings.
 */
#include "waves/Wave3ChaingunWeave.h"

#include "base/V3.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/MorblingEnemy.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(Wave3ChaingunWeave, Wave, QEL_FACTORY(Wave3ChaingunWeave));

namespace Wave3ChaingunWeaveLocal {

// The turrets: across 0.666 W either side, from 1.3 H down to 0.35 H at 100
// a second, easing in; bursts of 2 after 3 s of aim, a shot every 0.1 s.
constexpr double kRowSpread = 0.666;
constexpr double kStartHeight = 1.3;
constexpr double kRowHeight = 0.35;
constexpr float kSinkSpeed = 100.0f;
constexpr int32_t kSinkCurve = 3;
constexpr int32_t kBurst = 2;
constexpr float kAimDown = -1.5707964f;
constexpr double kAimSeconds = 3.0;
constexpr double kShotSeconds = 0.1;
// The lanes: from 1.1 W out on the left to 1.1 W on the right, swinging
// 0.25 H (plus 50 on the wide ones) above and below the row.
constexpr double kLaneReach = 1.1;
constexpr double kLaneSwing = 0.25;
constexpr float kWideLane = 50.0f;
constexpr float kEndHandle = 50.0f;
constexpr float kTurretHandle = 100.0f;
// A swarm: per lane pair b and lane c a generator of 4, starting 1.5 b +
// 0.15 c s after the swarm comes in, one every 0.3 s; a ride takes 4 s.
constexpr int32_t kPerLane = 4;
constexpr double kPairDelay = 1.5;
constexpr double kLaneDelay = 0.15;
constexpr double kRelease = 0.3;
constexpr int32_t kLinear = 1;
constexpr float kRideRate = 0.25f;

}  // namespace Wave3ChaingunWeaveLocal

Wave3ChaingunWeave::Wave3ChaingunWeave() {
  titleTextId = textKey(u"WAVE3CHAINGUNWEAVE");
  bCleanSweepBonus = true;
}

void Wave3ChaingunWeave::local_createWave() {
  using namespace Wave3ChaingunWeaveLocal;
  float xs[TURRETS];
  for (int32_t i = 0; i < TURRETS; ++i) {
    const float lo = scaled(W(), -kRowSpread), hi = scaled(W(), kRowSpread);
    // The divisor is TURRETS - 1: i = 0, 1 and 2 give -0.666 W, 0 and 0.666 W. With another number
    // of turrets it has to change too, or the row is no longer centred.
    xs[i] = float(double(lo) + double(hi - lo) * double(i) / 2.0);
    auto* turret = WaveSpawn::into<ChaingunTurret>(WaveSpawn::enemyContainer(), [&](ChaingunTurret& t) {
      t.construct(kBurst, kAimDown, double(i) + 1.0, kAimSeconds, kShotSeconds);
    });
    // The start is straight above the turret's place in the row, so the sink command changes only
    // y.
    turret->navigator->setPosition(V3(xs[i], scaled(H(), kStartHeight), 0.0f), kAimDown, nullptr);
    WaveSpawn::command<NavGotoPoint>(
        turret->navigator,
        [&](NavGotoPoint& c) { c.setup(kSinkSpeed, false, V3(xs[i], scaled(H(), kRowHeight), 0.0f)); },
        [](NavGotoPoint& c) { c.setCurve(kSinkCurve); });
  }

  AnimatedPath* lanes[LANES];
  int32_t lane = 0;
  for (const float s : {-1.0f, 1.0f}) {
    for (const float o : {0.0f, kWideLane}) {
      auto* path = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                                 [](AnimatedPath& p) { p.setMotion(0, 0.0f, 0.0f); });
      const float row = scaled(H(), kRowHeight);
      // With s = -1 a lane runs below the outer turrets and above the middle one, with s = 1 the
      // other way round. Around the row at 0.35 H a narrow lane reaches 0.6 H and 0.1 H; a wide
      // one goes 50 units further each way.
      const float swing = s * (scaled(H(), kLaneSwing) + o);
      path->addSegment(V3(scaled(W(), -kLaneReach), row, 0.0f), V3(kEndHandle, kEndHandle * s, 0.0f));
      for (int32_t k = 0; k < TURRETS; ++k)
        path->addSegment(V3(xs[k], k % 2 == 0 ? row + swing : row - swing, 0.0f), V3(kTurretHandle, 0.0f, 0.0f));
      // The y part is the reverse of the first handle's: the lane left the row toward the first
      // turret's side and now returns to it from the last one's. These are the same side only
      // because the number of turrets is odd.
      path->addSegment(V3(scaled(W(), kLaneReach), row, 0.0f), V3(kEndHandle, -kEndHandle * s, 0.0f));
      lanes[lane++] = path;
    }
  }

  auto* swarms = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                  [](EnemyGeneratorN& g) { g.construct(1); });
  for (int32_t a = 0; a < SWARMS; ++a) {
    auto* swarm = WaveSpawn::memberOf<EnemyGroup>(*swarms);
    const bool bBackward = a % 2 == 1;
    // Odd swarms ride the same curves from 1 back to 0, so they need no lanes of their own.
    const float start = bBackward ? 1.0f : 0.0f, stop = bBackward ? 0.0f : 1.0f;
    for (int32_t b = 0; b < 2; ++b) {
      for (int32_t c = 0; c < 2; ++c) {
        // The starts are 0 and 0.15 s for the first pair, 1.5 and 1.65 s for the second. At 0.3 s
        // between morblings the wide lane's releases fall midway between the narrow lane's, and
        // the first pair's last one comes at 0.15 + 3 x 0.3 = 1.05 s, before the second pair
        // begins.
        const EnemyGenerator::Construction timing{.initialDelay = kPairDelay * double(b) + kLaneDelay * double(c),
                                                  .separationDelayMin = kRelease,
                                                  .separationDelayMax = kRelease,
                                                  .batchCount = 1,
                                                  .bForceSpawnIfEmpty = false};
        auto* generator =
            WaveSpawn::memberOf<EnemyGenerator>(*swarm, [&](EnemyGenerator& g) { g.construct(timing); });
        // Follows the order in which the lanes were stored: b stands for the s loop and c for
        // narrow or wide, so 0 and 1 first dip below the row, 2 and 3 first rise above it.
        AnimatedPath* path = lanes[2 * b + c];
        for (int32_t m = 0; m < kPerLane; ++m) {
          auto* morbling = WaveSpawn::memberOf<MorblingEnemy>(*generator);
          WaveSpawn::command<NavFollowPathBetween>(
              morbling->navigator,
              [&](NavFollowPathBetween& f) { f.setup(path, start, stop, kLinear, kRideRate, true); },
              [&](NavFollowPathBetween& f) {
                if (bBackward) f.setFlag(true);
              });
          // Has to come after the ride, as the commands run in the order they are added.
          WaveSpawn::removalOn(morbling->navigator);
        }
      }
    }
  }
}
