/*
 * Builds the whole wave in one pass as a chain of parents: the falling anchor carries the turrets
 * and the ring hubs, and each hub carries the barriers that settle around it. Moving the anchor
 * therefore moves what hangs from it. Generators release the barriers one by one, and queued
 * navigator commands carry out the motion afterwards.
 */
#include "waves/Wave2Chainguns.h"

#include <cmath>
#include <cstdint>

#include "base/V3.h"
#include "enemies/Barrier5.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyTargetArea.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavPoint.h"
#include "nav/NavRotate.h"
#include "nav/Navigator.h"
#include "waves/WaveCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(Wave2Chainguns, Wave, QEL_FACTORY(Wave2Chainguns));

namespace Wave2ChaingunsLocal {

// The anchor's fall: 1 s from 2 H to H / 2.
constexpr float kFallSeconds = 1.0f;
constexpr double kFallHandle = 1.15 / -3.0;
// Turret i: 3 shots a burst, first aim i + 1 s after the build, 2 s of aim,
// a shot every 0.25 s.
constexpr int32_t kBurst = 3;
constexpr float kAimDown = -1.5707964f;
constexpr double kAimSeconds = 2.0;
constexpr double kShotSeconds = 0.25;
constexpr double kTurretSide = 0.5;
// The rings: one barrier every 0.1 s, starting 1.1 W out to the ring's side,
// easing onto its place in 4 s; the hub turns at 0.1 rad/s.
constexpr double kRelease = 0.1;
constexpr double kStartOut = 1.1;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kFullTurn = 6.2831855f;
constexpr double kTurnRate = 0.1;
constexpr int32_t kEaseOut = 3;
constexpr float kOntoRingRate = 0.25f;

// Ring j grows through t = j / 2: for j = 0, 1, 2 there are n = 8, 10, 12 barriers at radius r =
// 100, 137.5, 175, while arc shrinks from 0.785 through 0.491 to 0.196. The odd ring gets d = -1,
// which flips both its turning sense and the side its barriers come from.
void buildRing(EnemyTargetArea* anchor, float x, int32_t j) {
  const float t = float(j) / 2.0f;
  const int32_t d = j % 2 == 0 ? 1 : -1;
  const int32_t n = int32_t(4.0f * t + 8.0f);
  const float r = 75.0f * t + 100.0f;
  const float arc = 0.7853982f - 0.5890486f * t;

  auto* hub = WaveSpawn::into<EnemyTargetArea>(WaveSpawn::enemyContainer());
  hub->navigator->setPosition(V3(x, 0.0f, 0.0f), 0.0f, anchor);
  WaveSpawn::command<NavRotate>(
      hub->navigator, [&](NavRotate& c) { c.setup(float(kTurnRate * double(d))); },
      [&](NavRotate& c) { c.setTarget(anchor); });
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = kRelease,
                                            .separationDelayMax = kRelease,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = false};
  // Each ring has its own generator, so the rings fill side by side; the twelve barriers of ring 2
  // leave over about 1.1 s.
  auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                    [&](EnemyGenerator& g) { g.construct(timing); });
  for (int32_t k = 0; k < n; ++k) {
    // k stays below n, so theta stops one step short of a full turn and the last barrier does not
    // land on the first.
    const float theta = (float(k) / float(n)) * kFullTurn;
    Barrier5* barrier = WaveCrew::barrier(j, arc, 0.0f);
    barrier->setOptional();
    generator->addMember(barrier);
    // There is no parent here: the start lies on the play field's middle line and is the same for
    // both turrets' rings of equal j.
    barrier->navigator->setPosition(V3(Wave::scaled(Wave::W(), kStartOut * double(d)), 0.0f, 0.0f),
                                    kQuarterTurn * float(d), nullptr);
    WaveSpawn::command<NavPoint>(
        barrier->navigator,
        [&](NavPoint& c) { c.setup(V3(r * std::cos(theta), r * std::sin(theta), 0.0f), theta); },
        [&](NavPoint& c) {
          // r and theta are measured from the hub, so a settled barrier is carried round by the
          // hub's turn.
          c.setTarget(hub);
          c.setInfluence(kEaseOut, kOntoRingRate);
        });
  }
}

}  // namespace Wave2ChaingunsLocal

Wave2Chainguns::Wave2Chainguns() {
  titleTextId = textKey(u"WAVE2CHAINGUNS");
}

void Wave2Chainguns::local_createWave() {
  using namespace Wave2ChaingunsLocal;
  auto* anchor = WaveSpawn::into<EnemyTargetArea>(WaveSpawn::enemyContainer());
  anchor->navigator->setOrientationMode(0);
  WaveSpawn::command<NavGotoBezier>(
      anchor->navigator, [](NavGotoBezier& c) { c.setSpeed(kFallSeconds, true); },
      [](NavGotoBezier& c) {
        const float h = H();
        // With H = 540 the anchor starts at y = 1080 with a handle of about -207, pointing down,
        // and ends at 270.
        c.setPath(V3(0.0f, 2.0f * h, 0.0f), V3(0.0f, float(double(h) * kFallHandle), 0.0f));
        c.setPath(V3(0.0f, h / 2.0f, 0.0f), V3(0.0f, -1.0f, 0.0f));
      });
  for (int32_t i = 0; i < TURRETS; ++i) {
    const double s = i == 0 ? 1.0 : -1.0;
    const float x = scaled(W(), kTurretSide * s);
    auto* turret = WaveSpawn::into<ChaingunTurret>(WaveSpawn::enemyContainer(), [&](ChaingunTurret& t) {
      t.construct(kBurst, kAimDown, double(i) + 1.0, kAimSeconds, kShotSeconds);
    });
    // The turret uses the same x on the anchor as its hubs, which keeps it at the rings' centre
    // while the anchor falls.
    turret->navigator->setPosition(V3(x, 0.0f, 0.0f), 0.0f, anchor);
    for (int32_t j = 0; j < RINGS; ++j) buildRing(anchor, x, j);
  }
}
