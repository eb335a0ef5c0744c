/*
 * Builds flowers whose petals are rings of morblings following one shared path and whose middles
 * are Morblets. The path comes first, then a pair of unseen anchors per flower, then the enemies
 * that refer to both. Just the centre anchor of a pair drifts; the hub rides on it, and the
 * enemies target one or the other, so moving the centre moves the whole flower. Each flower has
 * two generators that advance independently, one letting in a ring at a time and one a Morblet at
 * a time.
 */
#include "waves/WaveFlowers.h"

#include <cmath>

#include "base/V3.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPath.h"
#include "nav/NavGotoCurve.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "waves/WaveCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveFlowers, Wave, QEL_FACTORY(WaveFlowers));

namespace WaveFlowersLocal {

constexpr float kFullTurn = 6.2831855f;
constexpr float kQuarterTurn = 1.5707964f;
// The petals: tips at radius 100, notches at 50, tangent handles of 20; the
// phase runs round in 16 s.
constexpr float kTipRadius = 100.0f, kNotchRadius = 50.0f, kPetalHandle = 20.0f;
constexpr float kPetalSpeed = 0.0625f;
// An anchor drifts at 25 units a second to points drawn within a quarter of
// W either side of its own column and between the middle and 0.8 H.
constexpr double kAnchorSide = 0.5;
constexpr float kDriftSpeed = 25.0f, kDriftTop = 0.8f, kDriftBottom = 0.0f, kDriftHandle = 200.0f;
constexpr double kDriftReach = 0.25;
constexpr int32_t kRepeatForEver = 2;
constexpr int32_t kUpright = 0, kSway = 1;
// Spawns above the top edge; a ring member eases onto its slot in 2 s and
// its follower hands over to itself after 6 s; a ring lets a member off
// every 0.25 s after a second.
constexpr double kSpawnY = 1.15;
constexpr int32_t kRingEase = 1, kCentreEase = 6;
constexpr float kBlendRate = 0.5f;
constexpr double kFollowSeconds = 6.0;
constexpr EnemyGenerator::Construction kRingRelease{.initialDelay = 1.0,
                                                    .separationDelayMin = 0.25,
                                                    .separationDelayMax = 0.25,
                                                    .batchCount = 1,
                                                    .bForceSpawnIfEmpty = false};
// One entry per ring. Raising RINGS without adding entries would fill the rest with frame 0.
constexpr int32_t kCentreFrames[WaveFlowers::RINGS] = {12, 16, 20, 24};

AnimatedPath* buildPetals() {
  auto* path = WaveSpawn::make<AnimatedPath>([](AnimatedPath& p) { p.setMotion(0, kPetalSpeed, -kQuarterTurn); });
  for (int32_t i = 0; i < WaveFlowers::PETAL_VERTICES; ++i) {
    // Vertices lie 30 degrees apart, tips on even i and notches on odd: i = 0 is (100, 0), i = 1
    // about (43.3, 25). The 12 has to match PETAL_VERTICES, or the vertices no longer spread
    // evenly over one turn.
    const float a = (float(i) / 12.0f) * kFullTurn;
    const float r = i % 2 == 0 ? kTipRadius : kNotchRadius;
    // The handle is at right angles to the radius, (0, 20) for i = 0, which rounds the tips and
    // notches instead of leaving corners.
    path->addSegment(V3(r * std::cos(a), r * std::sin(a), 0.0f),
                     V3(kPetalHandle * std::cos(a + kQuarterTurn), kPetalHandle * std::sin(a + kQuarterTurn), 0.0f));
  }
  // Joins the last notch to the first tip; an odd number of vertices would put two tips side by
  // side here.
  path->closeLoop();
  WaveSpawn::addTo(WaveSpawn::pathContainer(), path);
  return path;
}

// Two targets in the same place, both held by the enemy container: the Morblets use the centre,
// the rings the hub.
struct Anchors {
  EnemyTargetArea* centre;
  EnemyTargetArea* hub;
};

Anchors buildAnchors(int32_t i) {
  const float w = Wave::W();
  const float left = Wave::scaled(w, -kAnchorSide), right = Wave::scaled(w, kAnchorSide);
  // i = 0, 1 and 2 give -0.5 W, 0 and 0.5 W. The divisor fits three flowers; a fourth would land
  // at W.
  const float x = left + (right - left) * (float(i) / 2.0f);
  auto* centre = WaveSpawn::into<EnemyTargetArea>(WaveSpawn::enemyContainer());
  centre->navigator->setLoopMode(kRepeatForEver);
  centre->navigator->setPosition(V3(x, 0.0f, 0.0f), 0.0f, nullptr);
  // Back in units of W, as the curve's box expects, so W must not be 0. Column -0.5 draws its
  // points from -0.75 to -0.25 and column 0 from -0.25 to 0.25: neighbouring ranges touch but do
  // not overlap.
  const double column = double(x / w);
  WaveSpawn::command<NavGotoCurve>(centre->navigator, [&](NavGotoCurve& c) {
    c.setup(kDriftSpeed, false, float(column - kDriftReach), kDriftTop, float(column + kDriftReach), kDriftBottom,
            kDriftHandle);
  });
  auto* hub = WaveSpawn::into<EnemyTargetArea>(WaveSpawn::enemyContainer());
  hub->navigator->setOrientationMode(kUpright);
  // A zero offset with the centre as parent keeps the hub on the drifting centre, while the hub
  // has an orientation mode of its own for the rings to refer to.
  hub->navigator->setPosition(V3(0.0f, 0.0f, 0.0f), 0.0f, centre);
  return {centre, hub};
}

void buildFlower(AnimatedPath* petals, const Anchors& anchors, int32_t k) {
  const float w = Wave::W();
  // Enemies enter at x = -W, 0 or W for k = 0, 1 or 2, while the columns lie at -0.5 W, 0 and 0.5
  // W, so the outer flowers are filled from further out.
  const V3 spawn(-w + 2.0f * w * (float(k) / 2.0f), Wave::scaled(Wave::H(), kSpawnY), 0.0f);
  auto* rings = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                 [](EnemyGeneratorN& g) { g.construct(1); });
  for (int32_t j = 0; j < WaveFlowers::RINGS; ++j) {
    auto* ring = WaveSpawn::memberOf<EnemyGenerator>(*rings, [](EnemyGenerator& g) { g.construct(kRingRelease); });
    for (int32_t m = 0; m < WaveFlowers::RING_MEMBERS; ++m) {
      auto* morbling = WaveSpawn::memberOf<MorblingEnemy>(*ring);
      morbling->navigator->setPosition(spawn, 0.0f, nullptr);
      // Member m trails the first by m / 16 of the loop, so m = 4 is a quarter behind. The path is
      // common to all flowers; the hub set as target is what places this ring round its own
      // flower.
      WaveSpawn::command<NavFollowPath>(
          morbling->navigator, [&](NavFollowPath& f) { f.setup(petals, -float(m) / 16.0f); },
          [&](NavFollowPath& f) {
            f.setTarget(anchors.hub);
            f.setInfluence(kRingEase, kBlendRate);
            f.setDuration(kFollowSeconds);
          });
    }
  }
  // Kept apart from the rings' generator, so the next Morblet comes in when the last is gone,
  // however much of the ring is left.
  auto* centres = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                   [](EnemyGeneratorN& g) { g.construct(1); });
  for (const int32_t frame : kCentreFrames) {
    auto* morblet = WaveSpawn::memberOf<Morblet>(*centres);
    morblet->setSkinStyle(0, frame);
    morblet->setLookMode(WaveCrew::LOOK_AT_PLAYER);
    morblet->navigator->setOrientationMode(kSway);
    morblet->navigator->setPosition(spawn, kQuarterTurn, nullptr);
    // The point is zero because it is meant relative to the target, the drifting centre, and not
    // to the field.
    WaveSpawn::command<NavPoint>(
        morblet->navigator, [](NavPoint& p) { p.setup(V3(0.0f, 0.0f, 0.0f), kQuarterTurn); },
        [&](NavPoint& p) {
          p.setInfluence(kCentreEase, kBlendRate);
          p.setTarget(anchors.centre);
        });
  }
}

}  // namespace WaveFlowersLocal

WaveFlowers::WaveFlowers() {
  titleTextId = textKey(u"WAVEFLOWERS");
}

void WaveFlowers::local_createWave() {
  using namespace WaveFlowersLocal;
  AnimatedPath* petals = buildPetals();
  Anchors anchors[FLOWERS] = {};
  // All anchors are built before any flower, so both pointers of a pair are set when buildFlower
  // hands them to the enemies' commands.
  for (int32_t i = 0; i < FLOWERS; ++i) anchors[i] = buildAnchors(i);
  for (int32_t k = 0; k < FLOWERS; ++k) buildFlower(petals, anchors[k], k);
}
