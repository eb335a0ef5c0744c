/*
 * Builds a rippling formation grid round the origin and gives each knot outside the empty middle a
 * generator holding the creatures that man it in turn. The zoom fixed in local_setup is read again
 * by local_createWave for the entry margin. The grid is built first there, because the knot
 * positions and the glue commands both need it. Each creature is placed beyond the screen's edge
 * and gets a command that glues it to its knot. The tick works apart from all this and turns the
 * background by two timers of its own.
 */
#include "waves/Wave360GridRipple.h"

#include <cmath>

#include "base/LogicalScreen.h"
#include "enemies/Bomb.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavGlueToGrid.h"
#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "waves/Wave4CyclicGroups.h"
#include "waves/WaveSpawn.h"
#include "world/GameController.h"

QEL_REGISTER_CLASS(Wave360GridRipple, Wave, QEL_FACTORY(Wave360GridRipple));

namespace Wave360GridRippleLocal {

// Knots 60 units apart.
constexpr float kKnotSpacing = 60.0f;
// The ripple: a quarter of pi a second, swinging each knot radially by up
// to 50 units, less with distance from the centre.
constexpr double kRippleTimeFactor = 0.7853981852531433;
constexpr float kRippleAmplitude = 50.0f;
constexpr float kRippleWaveLength = 100.0f;
constexpr float kRippleDecay = 620.0f;
// The later variants leave every knot nearer the centre than this empty.
constexpr float kEmptyRadius = 145.0f;
// The entries start this far (times the zoom) outside the visible field, a
// quarter turn anticlockwise from the knot's direction.
constexpr float kEntryMargin = 50.0f;
// Used twice: as the turn from a knot's direction to its entry point, and as the heading a
// creature has when it is placed there.
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kBombBlastRadius = 200.0f;
// The released creature blends onto its knot in 2 s, sine eased.
constexpr int32_t kGlueInterpolation = 6;
constexpr float kGlueRate = 0.5f;
constexpr int32_t kLookAtShip = 2;
constexpr int32_t kFirstVariantFrame = -12;
constexpr float kDimKnot = 0.6f;
// One full turn of the background every 16 s, from pi/2.
constexpr double kTurnPerSecond = 6.2831854820251465 * 0.0625;
constexpr double kStartDirection = 1.5707963705062866;

struct Layout {
  int32_t knotsX, knotsY, perKnot;
};
Layout layoutOf(int32_t variant) { return variant == 0 ? Layout{11, 7, 2} : Layout{15, 9, 3}; }

// Variant 0 goes by index, the others by distance. With 11 x 7 knots the middle one is (5, 3), so
// x 4 to 6 and y 2 to 4 stay empty, nine knots in all. In the larger layout, at rest, a knot 120
// across and 60 up lies 134 from the centre and is empty, while one at 120 by 120 lies 170 away
// and is manned.
bool isEmptyKnot(int32_t variant, const Layout& l, int32_t x, int32_t y, V3 local) {
  if (variant != 0) return std::hypot(local.x, local.y) < kEmptyRadius;
  const int32_t cx = l.knotsX / 2, cy = l.knotsY / 2;
  return x >= cx - 1 && x <= cx + 1 && y >= cy - 1 && y <= cy + 1;
}

FormationGrid* buildGrid(const Layout& l) {
  auto* grid = WaveSpawn::make<FormationGrid>();
  // The size spans the outer knots, so it is the spacing times one less than the count: 600 x 360
  // for variant 0 and 840 x 480 for the others.
  grid->setGridSize(l.knotsX, l.knotsY, kKnotSpacing * float(l.knotsX - 1), kKnotSpacing * float(l.knotsY - 1));
  grid->setHeadingOptions(true, false);
  grid->setRippleEffect(V3(0.0f, 0.0f, 0.0f), 0.0f, kRippleAmplitude, kRippleWaveLength, kRippleDecay, false,
                        kRippleTimeFactor);
  grid->requestUpdateKnots();
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);
  grid->navigator->setPosition(V3(0.0f, 0.0f, 0.0f), 0.0f, nullptr);
  return grid;
}

// The k-th creature of knot (x, y), made and set up.
Enemy* makeMember(int32_t variant, const Layout& l, int32_t x, int32_t y, int32_t k) {
  const bool bCorner = (x == 0 || x == l.knotsX - 1) && (y == 0 || y == l.knotsY - 1);
  // Tested before k is looked at, so a corner's generator holds nothing but bombs: two in variant
  // 0, three in the others.
  if (bCorner) {
    auto* bomb = WaveSpawn::make<Bomb>([](Bomb& b) { b.construct(kBombBlastRadius); });
    bomb->setOptional();
    return bomb;
  }
  if (variant == 0 && k == 0) return WaveSpawn::make<MorblingEnemy>();
  auto* morblet = WaveSpawn::make<Morblet>();
  if (variant == 0) {
    morblet->setSkinStyle(0, kFirstVariantFrame);
  } else {
    // Frames 16, 8 and 0 for k = 0, 1 and 2; a fourth creature per knot would make the frame
    // negative.
    morblet->setSkinStyle(0, (2 - k) * 8);
    morblet->setBrightness((x + y) % 2 == 0 ? 1.0f : kDimKnot);
  }
  morblet->setLookMode(kLookAtShip);
  return morblet;
}

}  // namespace Wave360GridRippleLocal

Wave360GridRipple::Wave360GridRipple() {
  titleTextId = textKey(u"WAVE360GRIDRIPPLE");
}

float Wave360GridRipple::safeZoneRadius() { return float(double(kLogicalScreenHeight) * 0.25 * 0.5); }

void Wave360GridRipple::tick(double time, double delta) {
  using namespace Wave360GridRippleLocal;
  Wave::tick(time, delta);
  ClientScope client;
  if (client.bActive) return;
  runningTime += delta;
  backgroundTimer += delta;
  if (backgroundTimer < backgroundPeriod) return;
  // Set to zero, not reduced by the period, so a frame's overshoot is dropped and the calls come
  // half a second apart or slightly more. The direction does not drift, as it is taken from
  // runningTime: after 4 s it is pi/2 + 4 x pi/8 = pi.
  backgroundTimer = 0.0;
  if (auto* gc = dynamic_cast<GameController*>(currentGameController()))
    gc->setBackgroundDirection(float(runningTime * kTurnPerSecond + kStartDirection), BACKGROUND_RATE);
}

void Wave360GridRipple::local_setup() {
  Wave4CyclicGroups::setupZoomByVariant(*this);
  addWarningStrip(V3(zoom * 0.0f, zoom * 0.0f, zoom * 0.0f), safeZoneRadius(), true);
}

void Wave360GridRipple::local_createWave() {
  using namespace Wave360GridRippleLocal;
  const Layout l = layoutOf(variant);
  const float w = W(), h = H(), m = kEntryMargin * zoom;
  const GameWorld::Rect entries{-w - m, h + m, w + m, -h - m};
  FormationGrid* grid = buildGrid(l);
  for (int32_t x = 0; x < l.knotsX; ++x) {
    for (int32_t y = 0; y < l.knotsY; ++y) {
      V3 knot;
      grid->getKnotPosition(&knot, x, y, nullptr, true);
      if (isEmptyKnot(variant, l, x, y, knot)) continue;
      auto* generator = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                         [](EnemyGeneratorN& g) { g.construct(1); });
      // A knot straight to the right of the centre has direction 0, so its creatures enter at the
      // top; those of a knot straight above enter at the left.
      const V3 entry = entries.edgePointFrom(V3(0.0f, 0.0f, 0.0f), std::atan2(knot.y, knot.x) + kQuarterTurn);
      for (int32_t k = 0; k < l.perKnot; ++k) {
        Enemy* member = makeMember(variant, l, x, y, k);
        generator->addMember(member);
        member->navigator->setPosition(entry, kQuarterTurn, nullptr);
        WaveSpawn::command<NavGlueToGrid>(
            member->navigator, [&](NavGlueToGrid& c) { c.setup(grid, x, y, false); },
            [](NavGlueToGrid& c) { c.setInfluence(kGlueInterpolation, kGlueRate); });
      }
    }
  }
}
