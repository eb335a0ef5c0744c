#include "waves/Wave360Crossing.h"

#include <cmath>
#include <cstdint>

#include "base/LogicalScreen.h"
#include "base/V3.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(Wave360Crossing, Wave, QEL_FACTORY(Wave360Crossing));

namespace Wave360CrossingLocal {

// The danger rings stand at 0.4 of the logical screen's width and height
// out from the centre, below it: alike on every peer whatever its window.
constexpr double kRingSpread = 0.8;
constexpr float kRingRadius = 200.0f;
// The lines: entry and exit 50 outside the play field; a direction drawn in
// [-pi/4, 5 pi/4) and an offset from the centre below 0.5 H.
constexpr float kEntryMargin = 50.0f;
constexpr float kDirectionRange = 4.712389f;
constexpr float kDirectionStart = 0.7853982f;
constexpr double kOffsetShare = 0.5;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kHalfTurn = 3.1415927f;
// 100 units a second, curve 11: faster at the edges, slower in the middle.
constexpr float kSpeed = 100.0f;
constexpr int32_t kCrossingCurve = 11;

}  // namespace Wave360CrossingLocal

Wave360Crossing::Wave360Crossing() {
  titleTextId = textKey(u"WAVE360CROSSING");
  bCleanSweepBonus = true;
}

void Wave360Crossing::local_setup() {
  using namespace Wave360CrossingLocal;
  Wave::local_setup();
  const float y = float(double(kLogicalScreenHeight) * -kRingSpread * 0.5) * zoom;
  for (const double side : {-kRingSpread, kRingSpread})
    addWarningStrip(V3(float(double(kLogicalScreenWidth) * side * 0.5) * zoom, y, 0.0f), kRingRadius, false);
}

void Wave360Crossing::local_createWave() {
  using namespace Wave360CrossingLocal;
  const float m = kEntryMargin * zoom;
  const GameWorld::Rect frame{-W() - m, H() + m, W() + m, -H() - m};
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = 1.0,
                                            .separationDelayMax = 2.0,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = true};
  auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                    [&](EnemyGenerator& g) { g.construct(timing); });
  for (int32_t i = 0; i < ENEMIES; ++i) {
    const float a = WaveSpawn::drawF(kDirectionRange) - kDirectionStart;
    const float r = WaveSpawn::drawF(scaled(H(), kOffsetShare));
    const V3 across(r * std::cos(a + kQuarterTurn), r * std::sin(a + kQuarterTurn), 0.0f);
    const V3 entry = frame.edgePointFrom(across, a);
    const V3 exit = frame.edgePointFrom(across, a + kHalfTurn);
    Enemy* e = nullptr;
    if (i % 2 == 0)
      e = WaveSpawn::make<MorblingEnemy>();
    else
      e = WaveSpawn::make<UfoSaucerEggLayer>();
    generator->addMember(e);
    e->navigator->setOrientationMode(0);
    e->navigator->setPosition(entry, 0.0f, nullptr);
    WaveSpawn::command<NavGotoPoint>(
        e->navigator, [&](NavGotoPoint& c) { c.setup(kSpeed, false, exit); },
        [](NavGotoPoint& c) { c.setCurve(kCrossingCurve); });
    WaveSpawn::removalOn(e->navigator);
  }
}
