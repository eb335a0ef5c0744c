#include "waves/WaveFlag.h"

#include <cstdint>

#include "base/V3.h"
#include "enemies/Barrier5_1.h"
#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveFlag, Wave, QEL_FACTORY(WaveFlag));

namespace WaveFlagLocal {

// The flag: 600 x 200, 0.35 H above the middle; knots swing up to 50 units,
// the wave's phase running at pi/2 a second.
constexpr float kFlagWidth = 600.0f;
constexpr float kFlagHeight = 200.0f;
constexpr double kFlagHeightFactor = 0.35;
constexpr float kSwing = 50.0f;
constexpr float kCycles1 = 6.2831855f;
constexpr float kCycles2 = 0.7853982f;
constexpr double kSwingTimeFactor = 1.5707963705062866;
// A row's generator starts r s in, then one enemy every 0.1 s.
constexpr double kRelease = 0.1;
// The Morblets: frames from -12 down, looking at the ship; inside a shell
// they sway with their heading and, set free, wander from one random point
// to the next at 100 a second.
constexpr int32_t kFirstFrame = -12;
constexpr int32_t kLookAtShip = 2;
constexpr int32_t kSway = 1;
constexpr float kShellScale = 0.8f;
constexpr int32_t kShellCoin = 0;
constexpr int32_t kWanderLoop = 2;
constexpr float kWanderSpeed = 100.0f;
constexpr float kWanderLeft = -0.8f, kWanderTop = 0.8f, kWanderRight = 0.8f, kWanderBottom = -0.5f;
constexpr float kWanderHandle = 200.0f;
constexpr float kPi = 3.1415927f;
// The approach: from 0.9 W out on the row's side, 1.15 H up, straight down,
// onto the knot along the row; 1 s of it, then 1 s blending onto the knot.
constexpr double kApproachOut = 0.9;
constexpr double kApproachHeight = 1.15;
constexpr float kApproachSpeed = 0.5f;
constexpr float kDropHandle = -400.0f;
constexpr float kAlongHandle = -100.0f;
constexpr double kApproachSeconds = 1.0;
constexpr int32_t kGlueEasing = 2;
constexpr float kGlueRate = 1.0f;

FormationGrid* buildFlag() {
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(WaveFlag::KNOTS_X, WaveFlag::KNOTS_Y, kFlagWidth, kFlagHeight);
  grid->setHeadingOptions(true, false);
  grid->setWaveEffect(0.0f, kSwing, kCycles1, kCycles2, kSwingTimeFactor, {1.0f, 0.0f}, {0.0f, 1.0f},
                      {0.0f, 1.0f}, {1.0f, 0.0f});
  grid->requestUpdateKnots();
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);
  grid->navigator->setPosition(V3(0.0f, Wave::scaled(Wave::H(), kFlagHeightFactor), 0.0f), 0.0f, nullptr);
  return grid;
}

Morblet* makeMorblet(int32_t k) {
  auto* morblet = WaveSpawn::make<Morblet>();
  morblet->setSkinStyle(0, kFirstFrame - k);
  morblet->setLookMode(kLookAtShip);
  return morblet;
}

// The object placed on knot (k, r), made and set up.
Enemy* makePlaced(int32_t k, int32_t r) {
  if (k % 2 == 0) return WaveSpawn::make<MorblingEnemy>();
  if (r == WaveFlag::KNOTS_Y - 1) {
    auto* barrier =
        WaveSpawn::make<Barrier5_1>([](Barrier5_1& b) { b.construct(nullptr, 1.0f, 1.0f, 0.0f, -kPi); });
    barrier->setOptional();
    return barrier;
  }
  Morblet* morblet = makeMorblet(k);
  if (r != 0) return morblet;
  morblet->navigator->setOrientationMode(kSway);
  auto* shell = WaveSpawn::make<EggShell2>([](EggShell2& e) { e.construct(kShellScale, kShellCoin); });
  morblet->navigator->setLoopMode(kWanderLoop);
  shell->setContents(morblet);
  WaveSpawn::command<NavGotoCurve>(morblet->navigator, [](NavGotoCurve& c) {
    c.setup(kWanderSpeed, false, kWanderLeft, kWanderTop, kWanderRight, kWanderBottom, kWanderHandle);
  });
  return shell;
}

}  // namespace WaveFlagLocal

WaveFlag::WaveFlag() {
  titleTextId = textKey(u"WAVEFLAG");
}

void WaveFlag::local_createWave() {
  using namespace WaveFlagLocal;
  FormationGrid* grid = buildFlag();
  for (int32_t r = 0; r < KNOTS_Y; ++r) {
    const double s = r % 2 == 0 ? -1.0 : 1.0;
    const EnemyGenerator::Construction timing{.initialDelay = double(r),
                                              .separationDelayMin = kRelease,
                                              .separationDelayMax = kRelease,
                                              .batchCount = 1,
                                              .bForceSpawnIfEmpty = false};
    auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                      [&](EnemyGenerator& g) { g.construct(timing); });
    for (int32_t j = 0; j < KNOTS_X; ++j) {
      const int32_t k = r % 2 == 0 ? KNOTS_X - 1 - j : j;
      V3 knot;
      grid->getKnotPosition(&knot, k, r, nullptr, true);
      Enemy* placed = makePlaced(k, r);
      generator->addMember(placed);
      WaveSpawn::command<NavGotoBezier>(
          placed->navigator, [](NavGotoBezier& c) { c.setSpeed(kApproachSpeed, true); },
          [&](NavGotoBezier& c) {
            c.setPath(V3(scaled(W(), kApproachOut * s), scaled(H(), kApproachHeight), 0.0f),
                      V3(0.0f, kDropHandle, 0.0f));
            c.setPath(knot, V3(kAlongHandle * float(s), 0.0f, 0.0f));
            c.setDuration(kApproachSeconds);
          });
      WaveSpawn::command<NavGlueToGrid>(
          placed->navigator, [&](NavGlueToGrid& c) { c.setup(grid, k, r, false); },
          [](NavGlueToGrid& c) { c.setInfluence(kGlueEasing, kGlueRate); });
    }
  }
}
