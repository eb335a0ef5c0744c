/*
 * Builds the six rings first and then the squads that ride them, since each rider's second command
 * needs its ring's pointer. The enemies are nested: a master generator holds the squad generator,
 * which holds one group per squad, which holds the riders. A rider swoops towards the middle on a
 * curve that is cut short, then blends onto its ring and stays there. The ring's number k decides
 * nearly everything about a rider: its kind, its side, its direction and its place in the swoop.
 */
#include "waves/WaveConcentricTriangles.h"

#include <cmath>

#include "base/V3.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "waves/WaveCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveConcentricTriangles, Wave, QEL_FACTORY(WaveConcentricTriangles));

namespace WaveConcentricTrianglesLocal {

constexpr float kFullTurn = 6.2831855f;
constexpr float kQuarterTurn = 1.5707964f;
// The rings: circumradii 50 to 300 about (0, 50), evaluated as mixed paths
// at a still phase, each side's handles a third of the radius.
constexpr int32_t kMixedStyle = 2;
constexpr float kInnerRadius = 50.0f, kRadiusSpan = 250.0f, kCentreY = 50.0f;
constexpr int32_t kCorners = 3;
// A squad every 0.3 s, the first at once.
constexpr EnemyGenerator::Construction kSquadRelease{.initialDelay = 0.0,
                                                     .separationDelayMin = 0.3,
                                                     .separationDelayMax = 0.3,
                                                     .batchCount = 1,
                                                     .bForceSpawnIfEmpty = false};
constexpr int32_t kRepeatForEver = 2, kSway = 1;
// The swoop: a quarter of its curve a second, cut off after 2 s; the start
// 1.1 W out and 1.15 H up, 50 further out and lower for every pair of rings.
constexpr float kSwoopSpeed = 0.25f;
constexpr double kSwoopOut = 1.1, kSwoopTop = 1.15;
constexpr float kPairStep = 50.0f;
constexpr int32_t kPairs = 4;
constexpr float kSwoopDrop = -400.0f, kArrivalHandle = 100.0f;
constexpr double kSwoopSeconds = 2.0;
// The ride: linear, a lap in 16 s, blended in over 2 s.
constexpr int32_t kLinear = 1, kRideEase = 2;
constexpr float kLapRate = 0.0625f, kRideBlendRate = 0.5f;

// Indexed by ring, from the innermost out, so a ring carries a single kind of rider.
constexpr WaveCrew::Kind kRiders[WaveConcentricTriangles::RINGS] = {
    WaveCrew::Kind::Morbling, WaveCrew::Kind::Zapper, WaveCrew::Kind::Morbling,
    WaveCrew::Kind::EggLayer, WaveCrew::Kind::Morbling, WaveCrew::Kind::Morblet};

AnimatedPath* buildRing(int32_t k) {
  // Radii 50, 100, 150 and so on up to 300; the 5 is RINGS - 1.
  const float r = float(k) / 5.0f * kRadiusSpan + kInnerRadius;
  auto* ring = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(kMixedStyle, 0.0f, 0.0f); });
  for (int32_t m = 0; m < kCorners; ++m) {
    // The corners lie at -90, 30 and 150 degrees. Corner 0 is therefore the lowest, at (0, 50 -
    // r), and it is where the loop begins and ends.
    const float theta = float(m) / 3.0f * kFullTurn - kQuarterTurn;
    const float handle = r / 3.0f;
    // The handle is at right angles to the radius, pointing anticlockwise, which rounds the
    // triangle. Both radius and handle scale with r, so the rings are the same shape at six sizes.
    ring->addSegment(V3(r * std::cos(theta), r * std::sin(theta) + kCentreY, 0.0f),
                     V3(handle * std::cos(theta + kQuarterTurn), handle * std::sin(theta + kQuarterTurn), 0.0f));
  }
  ring->closeLoop();
  return ring;
}

// Here w is the squad's number and not the width, which is read through Wave::W().
void buildRider(EnemyGroup& squad, AnimatedPath* ring, int32_t w, int32_t k) {
  // Rings are taken in pairs: q is the pair, and c tells the even ring, which comes from the left,
  // from the odd one on the right.
  const int32_t c = k % 2, q = k / 2;
  const float sigma = float(2 * c - 1);
  Enemy* rider = WaveCrew::make(kRiders[k], 2 * w);
  squad.addMember(rider);
  rider->navigator->setLoopMode(kRepeatForEver);
  rider->navigator->setOrientationMode(kSway);
  // 200, 150 and 100 for pairs 0, 1 and 2. It is added at both ends of the swoop, so the inner
  // pairs fly above the outer ones all the way.
  const float lift = kPairStep * float(kPairs - q);
  WaveSpawn::command<NavGotoBezier>(
      rider->navigator, [](NavGotoBezier& b) { b.setSpeed(kSwoopSpeed, true); },
      [&](NavGotoBezier& b) {
        const float x = float(kSwoopOut * double(Wave::W()) * double(sigma)) + kPairStep * float(q) * sigma;
        b.setPath(V3(x, Wave::scaled(Wave::H(), kSwoopTop) + lift, 0.0f), V3(0.0f, kSwoopDrop, 0.0f));
        b.setPath(V3(kPairStep * float(q) * sigma, lift, 0.0f), V3(0.0f, kArrivalHandle, 0.0f));
        // Half the curve is flown in these 2 s, so the riders turn off to their rings before the
        // two sides meet in the middle.
        b.setDuration(kSwoopSeconds);
      });
  // Even rings are followed from 0 to 1 and odd ones from 1 to 0. On a closed ring both ends are
  // corner 0, so either way the ride begins at the lowest corner and only the direction differs.
  WaveSpawn::command<NavFollowPathBetween>(
      rider->navigator,
      [&](NavFollowPathBetween& f) { f.setup(ring, float(c), float(1 - c), kLinear, kLapRate, true); },
      [&](NavFollowPathBetween& f) {
        if (c == 1) f.setFlag(true);
        f.setInfluence(kRideEase, kRideBlendRate);
      });
}

}  // namespace WaveConcentricTrianglesLocal

WaveConcentricTriangles::WaveConcentricTriangles() {
  titleTextId = textKey(u"WAVECONCENTRICTRIANGLES");
}

void WaveConcentricTriangles::local_createWave() {
  using namespace WaveConcentricTrianglesLocal;
  AnimatedPath* rings[RINGS] = {};
  for (int32_t k = 0; k < RINGS; ++k) rings[k] = buildRing(k);
  auto* master = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                  [](EnemyGeneratorN& g) { g.construct(1); });
  auto* squads = WaveSpawn::memberOf<EnemyGenerator>(*master, [](EnemyGenerator& g) { g.construct(kSquadRelease); });
  for (int32_t w = 0; w < SQUADS; ++w) {
    auto* squad = WaveSpawn::memberOf<EnemyGroup>(*squads);
    // Squad 0 has all six riders and squad 1 only the one for ring 5. Ring 5 divides by 1 and so
    // takes part in every squad, which means no group stays empty. Over 32 squads rings 0 to 5 get
    // 6, 7, 8, 11, 16 and 32 riders, 80 in all.
    for (int32_t k = 0; k < RINGS; ++k)
      if (ridesRing(w, k)) buildRider(*squad, rings[k], w, k);
  }
}
