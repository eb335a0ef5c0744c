#include "waves/Wave4Chainguns.h"

#include <cmath>
#include <cstdint>

#include "base/LogicalScreen.h"
#include "base/V3.h"
#include "enemies/Barrier5_0.h"
#include "enemies/Barrier5_1.h"
#include "enemies/Barrier5_2.h"
#include "enemies/ChaingunTurret.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "waves/WaveSpawn.h"
#include "world/GameController.h"

QEL_REGISTER_CLASS(Wave4Chainguns, Wave, QEL_FACTORY(Wave4Chainguns));

namespace Wave4ChaingunsLocal {

// Turret i sits at 0.75 W and 0.75 H toward its corner, glides there from
// 1.5 times as far in 4 s, easing out, and starts firing after 4 or 6 s:
// 3 shots a burst, 4 s of aim, a shot every 0.25 s.
constexpr double kCorner = 0.75;
constexpr float kStartOut = 1.5f;
constexpr float kGlideRate = 0.25f;
constexpr int32_t kEaseOut = 3;
constexpr int32_t kBurst = 3;
constexpr float kQuarterTurn = 1.5707964f;
constexpr double kAimSeconds = 4.0;
constexpr double kShotSeconds = 0.25;
// The frame: rows of six across 1.1 W at 0.9 H, columns of four across
// 1.1 H at 0.9 W, fanning out in 8 s from a point beyond the edge.
constexpr int32_t kRowBarriers = 6;
constexpr int32_t kColumnBarriers = 4;
constexpr double kSpread = 0.55;
constexpr double kFrameLine = 0.9;
constexpr double kRowStart = 1.3;
constexpr double kColumnStart = 1.2;
constexpr float kFanOutRate = 0.125f;
constexpr float kFanHandle = 200.0f;
constexpr float kPlainArc = 0.0f;
constexpr float kEighthArc = 0.3926991f;
constexpr float kQuarterArc = 0.7853982f;

double turretDelay(int32_t i) { return i == 0 || i == 3 ? 4.0 : 6.0; }

template <class B>
Barrier5* makeFrameBarrier(float arc) {
  auto* barrier = WaveSpawn::into<B>(WaveSpawn::enemyContainer(),
                                     [&](B& b) { b.construct(nullptr, 1.0f, 1.0f, arc, 0.0f); });
  barrier->setOptional();
  return barrier;
}

// The barrier of the frame by its kind: 0 plain, 1 an eighth arc, 2 a quarter.
Barrier5* makeFrameBarrier(int32_t kind) {
  if (kind == 0) return makeFrameBarrier<Barrier5_0>(kPlainArc);
  if (kind == 1) return makeFrameBarrier<Barrier5_1>(kEighthArc);
  return makeFrameBarrier<Barrier5_2>(kQuarterArc);
}

// Its fan-out from the start beyond the edge to its place, the last handle
// pointing toward the middle.
void fanOut(Barrier5* barrier, V3 start, V3 startHandle, V3 place, V3 placeHandle) {
  WaveSpawn::command<NavGotoBezier>(
      barrier->navigator, [](NavGotoBezier& c) { c.setSpeed(kFanOutRate, true); },
      [&](NavGotoBezier& c) {
        c.setPath(start, startHandle);
        c.setPath(place, placeHandle);
      });
}

// The place k of n spread evenly across -0.55 to 0.55 of the half size.
float spreadAt(float half, int32_t k, int32_t n) {
  const float low = Wave::scaled(half, -kSpread), high = Wave::scaled(half, kSpread);
  return (high - low) * (float(k) / float(n - 1)) + low;
}

}  // namespace Wave4ChaingunsLocal

Wave4Chainguns::Wave4Chainguns() {
  titleTextId = textKey(u"WAVE4CHAINGUNS");
}

float Wave4Chainguns::safeZoneRadius() { return float(double(kLogicalScreenHeight) * 0.7 * 0.5); }

void Wave4Chainguns::tick(double time, double delta) {
  Wave::tick(time, delta);
  ClientScope client;
  if (client.bActive) return;
  backgroundTimer += delta;
  if (backgroundTimer < backgroundPeriod) return;
  backgroundTimer = 0.0;
  ++backgroundIndex;
  while (backgroundIndex > 3) backgroundIndex -= 4;
  while (backgroundIndex < 0) backgroundIndex += 4;
  const float w = W(), h = H();
  const float corners[4] = {std::atan2(h, w), std::atan2(h, -w), std::atan2(-h, -w), std::atan2(-h, w)};
  if (auto* gc = dynamic_cast<GameController*>(currentGameController()))
    gc->setBackgroundDirection(corners[backgroundIndex], BACKGROUND_RATE);
}

void Wave4Chainguns::local_setup() {
  Wave::local_setup();
  addWarningStrip(V3(zoom * 0.0f, zoom * 0.0f, zoom * 0.0f), safeZoneRadius(), true);
}

void Wave4Chainguns::local_createWave() {
  using namespace Wave4ChaingunsLocal;
  for (int32_t i = 0; i < TURRETS; ++i) {
    const int32_t sx = 2 * (i % 2) - 1, sy = 2 * (i / 2) - 1;
    const V3 corner(scaled(W(), double(sx) * kCorner), scaled(H(), double(sy) * kCorner), 0.0f);
    auto* turret = WaveSpawn::into<ChaingunTurret>(WaveSpawn::enemyContainer(), [&](ChaingunTurret& t) {
      t.construct(kBurst, float(sy) * kQuarterTurn, turretDelay(i), kAimSeconds, kShotSeconds);
    });
    turret->navigator->setPosition(V3(kStartOut * corner.x, kStartOut * corner.y, 0.0f), 0.0f, nullptr);
    WaveSpawn::command<NavGotoPoint>(
        turret->navigator, [&](NavGotoPoint& c) { c.setup(kGlideRate, true, corner); },
        [](NavGotoPoint& c) { c.setCurve(kEaseOut); });
  }
  // The rows, bottom then top: plain at the ends, quarter arcs in the middle.
  static constexpr int32_t kRowKinds[kRowBarriers] = {0, 1, 2, 2, 1, 0};
  for (int32_t a = 0; a < 2; ++a) {
    const float q = float(2 * a - 1);
    for (int32_t b = 0; b < kRowBarriers; ++b) {
      Barrier5* barrier = makeFrameBarrier(kRowKinds[b]);
      fanOut(barrier, V3(0.0f, scaled(H(), kRowStart * double(q)), 0.0f), V3(0.0f, -kFanHandle * q, 0.0f),
             V3(spreadAt(W(), b, kRowBarriers), scaled(H(), kFrameLine * double(q)), 0.0f), V3(0.0f, -q, 0.0f));
    }
  }
  // The columns, left then right: eighth arcs at the ends, quarter arcs between.
  static constexpr int32_t kColumnKinds[kColumnBarriers] = {1, 2, 2, 1};
  for (int32_t a = 0; a < 2; ++a) {
    const float q = float(2 * a - 1);
    for (int32_t c = 0; c < kColumnBarriers; ++c) {
      Barrier5* barrier = makeFrameBarrier(kColumnKinds[c]);
      fanOut(barrier, V3(scaled(W(), kColumnStart * double(q)), 0.0f, 0.0f), V3(-kFanHandle * q, 0.0f, 0.0f),
             V3(scaled(W(), kFrameLine * double(q)), spreadAt(H(), c, kColumnBarriers), 0.0f), V3(-q, 0.0f, 0.0f));
    }
  }
}
