/*
 * Builds the whole wave up front: first the fan of still paths, then a sequencer holding convoys,
 * which hold groups, which hold riders. Each rider gets its path, direction and removal as it is
 * made, and the generators then time the release. Path index, group index and convoy index decide
 * by parity which enemy rides where and which way. The path, sequencer, convoy and ride helpers
 * are static and keep no state, so another wave can call them with its own numbers.
 */
#include "waves/WaveBowKnot.h"

#include <cstdint>

#include "base/V3.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/Navigator.h"
#include "waves/Wave4CyclicGroups.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBowKnot, Wave, QEL_FACTORY(WaveBowKnot));

namespace WaveBowKnotLocal {

constexpr double kEdge = 1.1;
constexpr double kFanEnd = 1.15;
constexpr double kFanMiddle = 0.75;
constexpr float kRise = 200.0f;
constexpr float kMiddleHandle = -400.0f;
constexpr double kReleaseSeconds = 0.25;
// 12 s a ride.
constexpr float kRideSpeed = 0.0833333358f;
constexpr int32_t kLookAtShip = 2;
constexpr int32_t kZapperStyle = 2;
constexpr int32_t kZapperFace = 3;

// A group takes paths of one parity, so its three riders are of one kind. The kind alternates from
// group to group and swaps with the convoy: in convoy 0 the even paths carry the non-Morblet kind,
// in convoy 1 the odd ones.
Enemy* makeRider(int32_t variant, int32_t j, int32_t k) {
  if ((k + j) % 2 == 1) {
    auto* morblet = WaveSpawn::make<Morblet>();
    morblet->setSkinStyle(0, 8 * j + 32);
    morblet->setLookMode(kLookAtShip);
    return morblet;
  }
  if (variant == 0) return WaveSpawn::make<MorblingEnemy>();
  auto* zapper = WaveSpawn::make<MorbletZapper>();
  zapper->setSkinStyle(kZapperStyle, 8 * j + 16);
  zapper->setFace(kZapperFace);
  zapper->setLookMode(kLookAtShip);
  return zapper;
}

}  // namespace WaveBowKnotLocal

WaveBowKnot::WaveBowKnot() {
  titleTextId = textKey(u"WAVEBOWKNOT");
  bCleanSweepBonus = true;
}

AnimatedPath* WaveBowKnot::stillPath(const Vertex* vertices, int32_t count, float t) {
  auto* path = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(0, 0.0f, 0.0f); });
  for (int32_t v = 0; v < count; ++v) {
    const Vertex& at = vertices[v];
    // Only y depends on t. For the middle vertex of the bow, running from 0 to 0.75 h, path 2 has
    // t = 0.4 and y = 0.3 h.
    path->addSegment(V3(at.x, at.yFirst + (at.yLast - at.yFirst) * t, 0.0f), V3(at.handleX, at.handleY, 0.0f));
  }
  return path;
}

EnemyGeneratorN* WaveBowKnot::sequencer() {
  return WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(), [](EnemyGeneratorN& g) { g.construct(1); });
}

EnemyGenerator* WaveBowKnot::convoy(EnemyGeneratorN& sequencer, double interval) {
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = interval,
                                            .separationDelayMax = interval,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = false};
  return WaveSpawn::memberOf<EnemyGenerator>(sequencer, [&](EnemyGenerator& g) { g.construct(timing); });
}

// Direction comes from the order of start and stop, 0 to 1 or 1 to 0, while speed stays positive.
void WaveBowKnot::ride(Enemy& rider, AnimatedPath* path, float start, float stop, float speed) {
  // Eased fastest at both ends of the ride and slowest half-way.
  constexpr int32_t kRideEasing = 11;
  rider.navigator->setOrientationMode(1);
  WaveSpawn::command<NavFollowPathBetween>(rider.navigator, [&](NavFollowPathBetween& c) {
    c.setup(path, start, stop, kRideEasing, speed, true);
  });
  WaveSpawn::removalOn(rider.navigator);
}

void WaveBowKnot::local_createWave() {
  using namespace WaveBowKnotLocal;
  const float w = W(), h = H();
  const Vertex vertices[3] = {
      {scaled(w, -kEdge), 0.0f, scaled(h, -kFanEnd), 0.0f, kRise},
      {0.0f, scaled(h, 0.0), scaled(h, kFanMiddle), kMiddleHandle, kRise},
      {scaled(w, kEdge), scaled(h, kFanEnd), 0.0f, 0.0f, kRise},
  };
  AnimatedPath* paths[PATHS];
  // The divisor is PATHS - 1, so that t covers 0 to 1 exactly; the two must change together.
  for (int32_t i = 0; i < PATHS; ++i) paths[i] = stillPath(vertices, 3, float(i) / 5.0f);
  EnemyGeneratorN* seq = sequencer();
  for (int32_t j = 0; j < CONVOYS; ++j) {
    const int32_t a = variant == 0 ? -1 : (j % 2) * 2 - 1;
    EnemyGenerator* generator = convoy(*seq, kReleaseSeconds);
    for (int32_t m = 0; m < GROUPS; ++m) {
      auto* group = WaveSpawn::memberOf<EnemyGroup>(*generator);
      for (int32_t k = (m % 2); k < PATHS; k += 2) {
        const int32_t b = variant == 0 ? (k % 2) * 2 - 1 : -1;
        Enemy* rider = makeRider(variant, j, k);
        group->addMember(rider);
        // In variant 0 a is -1, so even paths run forward and odd ones backward within each
        // convoy. In other variants b is -1, so the whole convoy shares a direction: forward for j
        // = 0 and 2, backward for j = 1.
        const bool bForward = a * b >= 0;
        ride(*rider, paths[k], bForward ? 0.0f : 1.0f, bForward ? 1.0f : 0.0f, kRideSpeed);
      }
    }
  }
}

void WaveBowKnot::local_setup() { Wave4CyclicGroups::setupZoomByVariant(*this); }
