/*
 * Builds ten ships inside one generator and queues each ship's whole route on its navigator: a
 * start above the field, the curves, the way out, the removal. The order of these calls is the
 * order of the flight. Entry and exit x are both drawn while building, the entry before the curves
 * are queued and the exit during the last path's set-up.
 */
#include "waves/WaveSphereShips.h"

#include <cstdint>

#include "base/V3.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/Sphereship5.h"
#include "nav/NavGotoBezierForward.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveSphereShips, Wave, QEL_FACTORY(WaveSphereShips));

namespace WaveSphereShipsLocal {

// Entry and exit x within 1.2 W of the centre, 1.3 H above and below it.
constexpr double kReach = 1.2;
// Twice kReach, which keeps the drawn x centred on the field.
constexpr double kSpan = 2.4;
constexpr double kBeyond = 1.3;
constexpr float kDown = -1.5707964f;
// The curves: 100 a second to points of the play field's box in units of W
// and H, handles 200.
constexpr float kSpeed = 100.0f;
// Listed in the order in which setup takes them. With H = 400 the curves' points lie between y =
// -240 and 360, leaving the lowest part of the field free of them.
constexpr float kLeft = -0.9f, kTop = 0.9f, kRight = 0.9f, kBottom = -0.6f;
constexpr float kHandle = 200.0f;
constexpr float kExitHandle = -100.0f;

// With W = 500 this gives -600 up to, but not including, 600, so a ship may enter or leave beyond
// a side edge.
float drawX() {
  const float w = Wave::W();
  return Wave::scaled(w, -kReach) + WaveSpawn::drawF(Wave::scaled(w, kSpan));
}

}  // namespace WaveSphereShipsLocal

namespace ShipsLocal = WaveSphereShipsLocal;

WaveSphereShips::WaveSphereShips() {
  titleTextId = textKey(u"WAVESPHERESHIPS");
  bCleanSweepBonus = true;
}

void WaveSphereShips::local_createWave() {
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = 1.0,
                                            .separationDelayMax = 10.0,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = true};
  auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                    [&](EnemyGenerator& g) { g.construct(timing); });
  const float h = H();
  for (int32_t n = 0; n < SHIPS; ++n) {
    auto* ship = WaveSpawn::memberOf<Sphereship5>(*generator);
    Navigator* nav = ship->navigator;
    const float entryX = ShipsLocal::drawX();
    nav->setPosition(V3(entryX, scaled(h, ShipsLocal::kBeyond), 0.0f), ShipsLocal::kDown, nullptr);
    for (int32_t c = 0; c < CURVES; ++c)
      WaveSpawn::command<NavGotoCurve>(
          nav, [](NavGotoCurve& g) {
            g.setup(ShipsLocal::kSpeed, false, ShipsLocal::kLeft, ShipsLocal::kTop, ShipsLocal::kRight,
                    ShipsLocal::kBottom, ShipsLocal::kHandle);
          });
    WaveSpawn::command<NavGotoBezierForward>(
        nav,
        [](NavGotoBezierForward& b) { b.setup(ShipsLocal::kSpeed, false, ShipsLocal::kHandle); },
        [&](NavGotoBezierForward& b) {
          b.setPath(V3(0.0f, 0.0f, 0.0f), V3(1.0f, 0.0f, 0.0f));
          const float exitX = ShipsLocal::drawX();
          // Ends 0.3 H below the bottom edge, with a handle pointing straight down.
          b.setPath(V3(exitX, scaled(h, -ShipsLocal::kBeyond), 0.0f), V3(0.0f, ShipsLocal::kExitHandle, 0.0f));
        });
    // Last in the queue, so the ship is removed only after its exit path.
    WaveSpawn::removalOn(nav);
  }
}
