/*
 * Lays two motions over each other: a target area that moves in the field's frame, and lanes whose
 * coordinates are read relative to it, so an egg adds the area's drift to its own run. The area
 * must be built first, since each egg's path command takes it as target. The eggs go straight into
 * the enemy container, with no generator to hold some back, and a saucer gets its whole command
 * queue while still inside its egg.
 */
#include "waves/WaveHighwayFromZK4.h"

#include <cstdint>

#include "base/V3.h"
#include "enemies/EggShell2.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/UfoSaucerBeam.h"
#include "nav/AnimatedPath.h"
#include "nav/NavAttack.h"
#include "nav/NavDelay.h"
#include "nav/NavFollowPath.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveHighwayFromZK4, Wave, QEL_FACTORY(WaveHighwayFromZK4));

namespace WaveHighwayFromZK4Local {

// The target area: drawn with the wobble, starting at 1.15 H; its loop
// through (100, 0) and (-100, 0) every 8 s, blended in at 0.125 a second,
// repeated for ever once the placing is dropped.
constexpr int32_t kWobble = 4;
constexpr int32_t kDropFirstThenRepeat = 2;
constexpr double kAreaStart = 1.15;
constexpr float kLoopRate = 0.125f;
constexpr float kLoopHalfWidth = 100.0f;
constexpr float kLoopHandle = -100.0f;
constexpr int32_t kLoopEasing = 3;
constexpr float kLoopInfluenceRate = 0.125f;
// The lanes: straight across from 1.5 W out, a pass in 10 s.
constexpr int32_t kLinear = 1;
constexpr float kLaneRate = 0.1f;
constexpr double kLaneReach = 1.5;
constexpr float kLaneHandle = 100.0f;
constexpr float kTopLane = 220.0f;
constexpr float kLaneSpan = 200.0f;
// An egg and its saucer: the saucer waits 1 s where its egg broke (with the
// placing, dropped after the first time), then warns 1 s, fires 1 s and
// curves to a point drawn from a box in units of W and H, for ever.
constexpr float kEggScale = 1.0f;
constexpr int32_t kEggCoin = 0;
constexpr int32_t kSaucerOrientation = 2;
constexpr int32_t kDropTwoThenRepeat = 3;
constexpr double kSaucerWait = 1.0;
constexpr int32_t kWarningAttack = -1;
constexpr int32_t kBeamAttack = 0;
constexpr double kAttackSeconds = 1.0;
constexpr float kCurveSpeed = 100.0f;
constexpr float kCurveLeft = -0.8f, kCurveTop = 0.8f, kCurveRight = 0.8f, kCurveBottom = -0.5f;
constexpr float kCurveHandle = 200.0f;

EnemyTargetArea* buildArea() {
  auto* area = WaveSpawn::into<EnemyTargetArea>(WaveSpawn::enemyContainer());
  area->navigator->setOrientationMode(kWobble);
  area->navigator->setLoopMode(kDropFirstThenRepeat);
  area->navigator->setPosition(V3(0.0f, Wave::scaled(Wave::H(), kAreaStart), 0.0f), 0.0f, nullptr);
  WaveSpawn::command<NavGotoBezier>(
      area->navigator, [](NavGotoBezier& c) { c.setSpeed(kLoopRate, true); },
      [](NavGotoBezier& c) {
        c.setPath(V3(kLoopHalfWidth, 0.0f, 0.0f), V3(0.0f, kLoopHandle, 0.0f));
        c.setPath(V3(-kLoopHalfWidth, 0.0f, 0.0f), V3(0.0f, kLoopHandle, 0.0f));
        // The two points above make an open curve; this segment leads back to the first, so the
        // repeat runs on without a jump.
        c.addPathSegment();
        // At 0.125 a second the blend lasts 8 s, as long as one lap, so the area eases down from
        // 1.15 H instead of jumping onto the loop.
        c.setInfluence(kLoopEasing, kLoopInfluenceRate);
      });
  return area;
}

AnimatedPath* buildLane(int32_t i) {
  const float dir = i % 2 == 0 ? 1.0f : -1.0f;
  auto* lane = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(kLinear, kLaneRate, 0.0f); });
  lane->setLooping(true);
  const float y = WaveHighwayFromZK4::laneY(i);
  // The sign turns the ends and the handles together: lane 0 runs from -1.5 W to 1.5 W, lane 1 the
  // other way. The half W beyond each edge leaves room for the eggs' jump from end to start.
  const V3 handle(kLaneHandle * dir, 0.0f, 0.0f);
  lane->addSegment(V3(Wave::scaled(Wave::W(), -kLaneReach * double(dir)), y, 0.0f), handle);
  lane->addSegment(V3(Wave::scaled(Wave::W(), kLaneReach * double(dir)), y, 0.0f), handle);
  return lane;
}

void hideSaucer(EggShell2* egg) {
  auto* saucer = WaveSpawn::make<UfoSaucerBeam>();
  Navigator* nav = saucer->navigator;
  nav->setOrientationMode(kSaucerOrientation);
  // This mode leaves the first two queue entries out of the repeat, the placing and the delay, so
  // the order of the commands below matters: another one put before the attacks would shift what
  // is repeated.
  nav->setLoopMode(kDropTwoThenRepeat);
  egg->setContents(saucer);
  WaveSpawn::command<NavDelay>(nav, [](NavDelay& c) { c.setup(kSaucerWait); });
  for (const int32_t attack : {kWarningAttack, kBeamAttack})
    WaveSpawn::command<NavAttack>(nav, [&](NavAttack& c) { c.setup(attack); },
                                  [](NavAttack& c) { c.setDuration(kAttackSeconds); });
  WaveSpawn::command<NavGotoCurve>(nav, [](NavGotoCurve& c) {
    c.setup(kCurveSpeed, false, kCurveLeft, kCurveTop, kCurveRight, kCurveBottom, kCurveHandle);
  });
}

}  // namespace WaveHighwayFromZK4Local

WaveHighwayFromZK4::WaveHighwayFromZK4() {
  titleTextId = textKey(u"WAVEHIGHWAYFROMZK4");
}

float WaveHighwayFromZK4::laneY(int32_t i) {
  using namespace WaveHighwayFromZK4Local;
  // Evenly spread from 220 down to 20, with lanes 1 and 2 at about 153.3 and 86.7.
  return kTopLane - float(i) / 3.0f * kLaneSpan;
}

void WaveHighwayFromZK4::local_createWave() {
  using namespace WaveHighwayFromZK4Local;
  EnemyTargetArea* area = buildArea();
  for (int32_t i = 0; i < LANES; ++i) {
    AnimatedPath* lane = buildLane(i);
    for (int32_t j = 0; j < EGGS; ++j) {
      auto* egg = WaveSpawn::make<EggShell2>([](EggShell2& e) { e.construct(kEggScale, kEggCoin); });
      if (holdsSaucer(j)) hideSaucer(egg);
      WaveSpawn::addTo(WaveSpawn::enemyContainer(), egg);
      egg->navigator->setOrientationMode(0);
      // Divides by the count, not the count less one: on a looping lane 0 and 1 are the same
      // place, so an egg at 1 would sit on egg 0. Egg 7 stays at 0.875, and the gap of 0.125 is
      // 0.375 W or 1.25 s of travel.
      const float offset = float(j) / float(EGGS);
      WaveSpawn::command<NavFollowPath>(
          egg->navigator, [&](NavFollowPath& c) { c.setup(lane, offset); },
          [&](NavFollowPath& c) { c.setTarget(area); });
    }
  }
}
