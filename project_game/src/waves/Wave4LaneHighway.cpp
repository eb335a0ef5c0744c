/*
 * Sends four kinds of vehicle from left to right, the lane deciding kind, pace and number.
 * local_createWave first sets an area moving on a small loop, then gives each lane a generator and
 * fills it from makeVehicle. A vehicle gets one straight drive that has the area as its target,
 * then its removal, so the area must exist before the lanes are filled. The lane tables share one
 * index and have to change together.
 */
#include "waves/Wave4LaneHighway.h"

#include "base/V3.h"
#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/UfoSaucerZapper.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavGotoCurve.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(Wave4LaneHighway, Wave, QEL_FACTORY(Wave4LaneHighway));

namespace Wave4LaneHighwayLocal {

// Per lane, top to bottom: depth below H, vehicles, seconds between them,
// speed. Count times interval is 48 s on every lane.
constexpr int32_t kDepth[Wave4LaneHighway::LANES] = {100, 150, 210, 280};
constexpr int32_t kCount[Wave4LaneHighway::LANES] = {3, 6, 24, 96};
constexpr double kInterval[Wave4LaneHighway::LANES] = {16.0, 8.0, 2.0, 0.5};
constexpr int32_t kSpeed[Wave4LaneHighway::LANES] = {50, 100, 200, 400};
// The lanes reach 1.2 W out on either side.
constexpr double kLaneReach = 1.2;
// The area: drawn rotation -0.0625 cos(heading), its commands repeated for
// ever; a figure eight 50 wide every 8 s.
constexpr int32_t kWobble = 4;
constexpr int32_t kRepeatForEver = 1;
constexpr float kEightRate = 0.125f;
constexpr float kEightHalfWidth = 25.0f;
constexpr float kEightHandle = -50.0f;
// A lane-0 egg and its zapper: once free the zapper flies curves to points
// drawn from a box in units of W and H, the egg's place dropped after the
// first.
constexpr float kEggScale = 0.8f;
constexpr int32_t kEggCoin = 0;
constexpr int32_t kZapperOrientation = 2;
constexpr int32_t kZapperLoopMode = 2;
constexpr float kCurveSpeed = 100.0f;
constexpr float kCurveLeft = -0.8f, kCurveTop = 0.8f, kCurveRight = 0.8f, kCurveBottom = -0.5f;
constexpr float kCurveHandle = 200.0f;
// Morblets by body frame, egg layers in pilot dress, looking at the player.
constexpr int32_t kEggLayerStyle = 1;
constexpr int32_t kPilotFace = 1;
constexpr int32_t kLookAtPlayer = 2;
constexpr int32_t kOrientAlong = 1;

// Builds a vehicle without its route, which the caller queues. n picks the body frame on lanes 1
// and 2 and is not read elsewhere; a lane other than 0 to 2 gives a morbling.
Enemy* makeVehicle(int32_t lane, int32_t n) {
  switch (lane) {
    case 0: {
      auto* egg = WaveSpawn::make<EggShell2>([](EggShell2& e) { e.construct(kEggScale, kEggCoin); });
      auto* zapper = WaveSpawn::make<UfoSaucerZapper>();
      zapper->navigator->setOrientationMode(kZapperOrientation);
      zapper->navigator->setLoopMode(kZapperLoopMode);
      egg->setContents(zapper);
      WaveSpawn::command<NavGotoCurve>(zapper->navigator, [](NavGotoCurve& c) {
        c.setup(kCurveSpeed, false, kCurveLeft, kCurveTop, kCurveRight, kCurveBottom, kCurveHandle);
      });
      return egg;
    }
    case 1: {
      auto* layer = WaveSpawn::make<MorbletEggLayer>();
      layer->setSkinStyle(kEggLayerStyle, n);
      layer->setFace(kPilotFace);
      layer->setLookMode(kLookAtPlayer);
      return layer;
    }
    case 2: {
      auto* morblet = WaveSpawn::make<Morblet>();
      morblet->setSkinStyle(0, n);
      morblet->setLookMode(kLookAtPlayer);
      return morblet;
    }
    default: return WaveSpawn::make<MorblingEnemy>();
  }
}

}  // namespace Wave4LaneHighwayLocal

Wave4LaneHighway::Wave4LaneHighway() {
  titleTextId = textKey(u"WAVE4LANEHIGHWAY");
  bCleanSweepBonus = true;
}

// An index outside the lanes gives 0, the centre line. The depth is in units, not a share of H: h
// = 500.5 puts lane 0 at 400 and lane 3 at 220.
int32_t Wave4LaneHighway::laneHeight(float h, int32_t i) {
  using namespace Wave4LaneHighwayLocal;
  if (i < 0 || i >= LANES) return 0;
  return int32_t(h - float(kDepth[i]));
}

void Wave4LaneHighway::local_createWave() {
  using namespace Wave4LaneHighwayLocal;
  auto* area = WaveSpawn::into<EnemyTargetArea>(WaveSpawn::enemyContainer());
  area->navigator->setOrientationMode(kWobble);
  area->navigator->setLoopMode(kRepeatForEver);
  WaveSpawn::command<NavGotoBezier>(
      area->navigator, [](NavGotoBezier& c) { c.setSpeed(kEightRate, true); },
      [](NavGotoBezier& c) {
        // Both points have the same downward handle, so the curve leaves the right one going down
        // and must reach the left one from above. That makes it cross itself in the middle; the
        // added segment leads back.
        c.setPath(V3(kEightHalfWidth, 0.0f, 0.0f), V3(0.0f, kEightHandle, 0.0f));
        c.setPath(V3(-kEightHalfWidth, 0.0f, 0.0f), V3(0.0f, kEightHandle, 0.0f));
        c.addPathSegment();
      });

  int32_t heights[LANES];
  for (int32_t i = 0; i < LANES; ++i) heights[i] = laneHeight(H(), i);
  for (int32_t i = 0; i < LANES; ++i) {
    // Equal minimum and maximum fix the separation: lane 0 sends at 0, 16 and 32 s, lane 3 every
    // half second up to 47.5 s.
    const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                              .separationDelayMin = kInterval[i],
                                              .separationDelayMax = kInterval[i],
                                              .batchCount = 1,
                                              .bForceSpawnIfEmpty = false};
    auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                      [&](EnemyGenerator& g) { g.construct(timing); });
    const float y = float(heights[i]);
    for (int32_t n = 0; n < kCount[i]; ++n) {
      Enemy* vehicle = makeVehicle(i, n);
      generator->addMember(vehicle);
      vehicle->navigator->setOrientationMode(kOrientAlong);
      // Start and goal share y, and the drive covers 2.4 W: with W = 500 that is 1200 units, 24 s
      // on lane 0 and 3 s on lane 3.
      vehicle->navigator->setPosition(V3(float(-(double(W()) * kLaneReach)), y, 0.0f), 0.0f, nullptr);
      WaveSpawn::command<NavGotoPoint>(
          vehicle->navigator,
          [&](NavGotoPoint& c) { c.setup(float(kSpeed[i]), false, V3(scaled(W(), kLaneReach), y, 0.0f)); },
          [&](NavGotoPoint& c) { c.setTarget(area); });
      // Queued after the drive, so that the vehicle goes at the far side and not at its start.
      WaveSpawn::removalOn(vehicle->navigator);
    }
  }
}
