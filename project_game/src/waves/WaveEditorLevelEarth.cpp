/*
 * Lays out a formation of 44 enemies on a rippling grid and sends them in row by row, on top of
 * what the level document itself plays. The variant number picks a layout function, which maps a
 * knot to a small description of kind and dress; makeCell turns that description into an enemy,
 * and eggs get an occupant made the same way. Creation first sets up and places the grid, because
 * the rows then read knot positions from it and each enemy is tied to it. Every enemy receives two
 * navigation commands: a curve from a lower corner to its knot, then a glue that keeps it there.
 */
#include "waves/WaveEditorLevelEarth.h"

#include <cstdlib>

#include "base/LogicalScreen.h"
#include "base/UString.h"
#include "enemies/Astronaut5.h"
#include "enemies/BarrierSphere.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/Safebox.h"
#include "enemies/Sphereship5.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "enemies/UfoSaucerZapper.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ReplicationRole.h"
#include "waves/WaveSpawn.h"
#include "world/GameController.h"

QEL_REGISTER_CLASS(WaveEditorLevelEarth, WaveEditorLevel, QEL_FACTORY(WaveEditorLevelEarth));

namespace WaveEditorLevelEarthLocal {

using Kind = WaveEditorLevelEarth::Kind;
using Cell = WaveEditorLevelEarth::Cell;

// The danger ring of the first wave: three quarters of the screen's height
// below the centre, half its width across.
constexpr double kRingDepth = -0.75;
// The grid: 11 x 4 knots on 600 x 150, rippling, a third of the way down.
constexpr float kGridWidth = 600.0f;
constexpr float kGridHeight = 150.0f;
constexpr float kWaveAmplitude = 30.0f;
constexpr float kWaveCycles1 = 0.7853982f;
constexpr float kWaveCycles2 = 1.5707964f;
constexpr double kWaveTimeFactor = 0.7853981852531433;
constexpr double kGridY = -0.35;
// Row k starts releasing after 1.1 (3 - k) s, then one enemy every 0.1 s.
constexpr double kRowDelay = 1.1;
// A row of 11 takes 11 * 0.1 = 1.1 s, the same as the delay between rows, so each row starts as
// the one before runs out: row 3 at 0 s, row 2 at 1.1, row 1 at 2.2 and row 0 at 3.3. A change to
// the number of columns or to either time breaks this match.
constexpr double kReleaseSeconds = 0.1;
// The entry: from below a lower corner, rising, and gliding onto the knot.
constexpr double kEntryX = 0.9;
// The x factor is multiplied by the row's side, -1 or 1, so one pair of values serves both
// corners; the y factor is below -1.
constexpr double kEntryY = -1.15;
constexpr float kEntryRise = 400.0f;
constexpr float kEntryGlide = 100.0f;
constexpr float kEntrySpeed = 0.5f;
constexpr double kEntrySeconds = 1.0;
// Then the glue blends onto the knot at 1.0 per second.
constexpr int32_t kGlueInterpolation = 2;
constexpr float kGlueRate = 1.0f;
// Dressing.
constexpr int32_t kLookAtShip = 2;
constexpr int32_t kOrientAlong = 1;
constexpr int32_t kOrientFixed = 2;
constexpr int32_t kPilotFace = 1;
constexpr int32_t kZapperFace = 3;
constexpr float kFullTurn = 6.2831855f;
// The turret of the last formation.
constexpr int32_t kTurretBurst = 3;
constexpr float kTurretHeading = 1.5707964f;
constexpr double kTurretDelay = 4.0;
constexpr double kTurretAcquire = 4.0;
constexpr double kTurretInterBurst = 0.25;
// The eggs: bigger row by row, no coin; their occupants fly curves to points
// of a box in units of W and H once free.
constexpr float kEggScale = 0.7f;
constexpr float kEggScaleStep = 0.1f;
constexpr int32_t kEggCoin = 0;
constexpr int32_t kFreedLoopMode = 2;
constexpr float kCurveSpeed = 100.0f;
constexpr float kCurveLeft = -0.8f, kCurveTop = 0.5f, kCurveRight = 0.8f, kCurveBottom = -0.8f;
constexpr float kCurveHandle = 200.0f;

// For kinds outside the Morblet family, whose style, frame, face and brightness makeCell ignores.
// The default orientation of -1 leaves the navigator's mode as constructed.
constexpr Cell plain(Kind kind, int32_t orientation = -1) {
  return {.kind = kind, .orientation = orientation};
}
// For the three Morblet kinds. Negative face, orientation and brightness mean "leave alone", but
// style and frame are always applied, so a negative frame such as -16 is a real value here.
constexpr Cell look(Kind kind, int32_t style, int32_t frame, int32_t face = -1, int32_t orientation = -1,
                    float brightness = -1.0f) {
  return {.kind = kind, .style = style, .frame = frame, .face = face, .brightness = brightness,
          .orientation = orientation};
}

GameController* controller() { return dynamic_cast<GameController*>(currentGameController()); }

// Draws from the role's own generator; without a role it gives 0, and the barrier sphere then gets
// no angle offset.
float netRandomF(float range) { return THEROLE ? THEROLE->netRandom.getF(range) : 0.0f; }

// Made and constructed by the kind's own call, post-replicated, then dressed.
Enemy* makeCell(const Cell& cell) {
  // None and Egg return null. Every other kind sets the enemy, so the code after the switch can
  // use it without a test; a new kind must do the same.
  Enemy* enemy = nullptr;
  Morblet* morblet = nullptr;
  switch (cell.kind) {
    case Kind::None:
    case Kind::Egg: return nullptr;
    case Kind::Placeholder: enemy = WaveSpawn::make<EnemyTargetArea>(); break;
    case Kind::Morbling: enemy = WaveSpawn::make<MorblingEnemy>(); break;
    case Kind::Morblet: enemy = morblet = WaveSpawn::make<Morblet>(); break;
    case Kind::EggLayer: enemy = morblet = WaveSpawn::make<MorbletEggLayer>(); break;
    case Kind::Zapper: enemy = morblet = WaveSpawn::make<MorbletZapper>(); break;
    case Kind::UfoEggLayer: enemy = WaveSpawn::make<UfoSaucerEggLayer>(); break;
    case Kind::UfoZapper: enemy = WaveSpawn::make<UfoSaucerZapper>(); break;
    case Kind::Astronaut: enemy = WaveSpawn::make<Astronaut5>(); break;
    case Kind::Safebox: enemy = WaveSpawn::make<Safebox>(); break;
    case Kind::Sphereship: enemy = WaveSpawn::make<Sphereship5>(); break;
    case Kind::BarrierSphere:
      enemy = WaveSpawn::make<BarrierSphere>([](BarrierSphere& s) {
        // Drawn inside the construct step, once for each sphere, so the spheres of a row get
        // separate angle offsets.
        const float offset = netRandomF(kFullTurn);
        s.construct(nullptr, 1.0f, 1.0f, 0.0f, offset);
      });
      enemy->setOptional();
      break;
    case Kind::Turret:
      enemy = WaveSpawn::make<ChaingunTurret>([](ChaingunTurret& t) {
        t.construct(kTurretBurst, kTurretHeading, kTurretDelay, kTurretAcquire, kTurretInterBurst);
      });
      break;
  }
  // The second pointer is set only for the Morblet kinds, so the other enemies skip the dressing
  // but still get their orientation below.
  if (morblet) {
    morblet->setSkinStyle(cell.style, cell.frame);
    if (cell.face >= 0) morblet->setFace(cell.face);
    if (cell.brightness >= 0.0f) morblet->setBrightness(cell.brightness);
    morblet->setLookMode(kLookAtShip);
  }
  if (cell.orientation >= 0) enemy->navigator->setOrientationMode(cell.orientation);
  return enemy;
}

// An egg holding the knot's occupant, which flies curves once broken free.
Enemy* makeEgg(int32_t x, int32_t y) {
  // Row 0 gives 0.7, row 1 0.8, row 2 0.9 and row 3 full size.
  const float scale = kEggScale + kEggScaleStep * float(y);
  auto* egg = WaveSpawn::make<EggShell2>([&](EggShell2& e) { e.construct(scale, kEggCoin); });
  // eggOccupant never yields None or Egg, so this is not null and eggs do not nest.
  Enemy* occupant = makeCell(WaveEditorLevelEarth::eggOccupant(x, y));
  occupant->navigator->setLoopMode(kFreedLoopMode);
  egg->setContents(occupant);
  WaveSpawn::command<NavGotoCurve>(occupant->navigator, [](NavGotoCurve& c) {
    c.setup(kCurveSpeed, false, kCurveLeft, kCurveTop, kCurveRight, kCurveBottom, kCurveHandle);
  });
  return egg;
}

// A chequerboard: Morblets where x and y are both even or both odd, morblings between them. The
// body frame falls by 4 a row, from 12 in row 0 to 0 in row 3.
Cell variant0(int32_t x, int32_t y) {
  if (x % 2 == y % 2) return look(Kind::Morblet, 0, (3 - y) * 4);
  return plain(Kind::Morbling);
}

Cell variant1(int32_t x, int32_t y) {
  // This test must come first, because equal remainders by 4 are also equal by 2. In row 1, x = 5
  // gives a zapper, x = 3 only passes the second test and gives an egg layer, and x = 2 fails both
  // and gives a Morblet.
  if (x % 4 == y % 4) return look(Kind::Zapper, 2, -16, kZapperFace);
  if (x % 2 == y % 2) return look(Kind::EggLayer, 1, -8, kPilotFace);
  return look(Kind::Morblet, 0, 0);
}

Cell variant2(int32_t x, int32_t y) {
  const bool bEven = x % 2 == 0;
  // Rows 3 and 2 are staggered: egg-laying saucers on the six even knots of one, zapping saucers
  // on the five odd knots of the other, with placeholders between so that no knot is without an
  // object.
  if (y == 3) return bEven ? plain(Kind::UfoEggLayer, kOrientFixed) : plain(Kind::Placeholder);
  if (y == 2) return bEven ? plain(Kind::Placeholder) : plain(Kind::UfoZapper, kOrientFixed);
  if (y == 1) return look(Kind::Morblet, 0, 12);
  return plain(Kind::Morbling);
}

Cell variant3(int32_t x, int32_t y) {
  // Astronauts take the six even knots of row 3. Row 1 is all Morblets, and rows 0 and 2 are left
  // to the morblings.
  if (y == 3) return x % 2 == 0 ? plain(Kind::Astronaut, kOrientFixed) : plain(Kind::Placeholder);
  if (y == 1) return look(Kind::Morblet, 0, 4);
  return plain(Kind::Morbling);
}

Cell variant4(int32_t x, int32_t y) {
  // Distances in steps along the grid from the knots (2, 3) and (8, 3). Each of these holds a
  // safebox, the knots one step away, such as (1, 3), (3, 3) and (2, 2), stay free, and all the
  // rest are zappers; (5, 3) is three steps from both. The zappers' frame runs from -32 at x = 0
  // to 8 at x = 10.
  const int32_t nearLeft = std::abs(y - 3) + std::abs(x - 2), nearRight = std::abs(y - 3) + std::abs(x - 8);
  if (nearLeft >= 2 && nearRight >= 2) return look(Kind::Zapper, 2, (x - 8) * 4, kZapperFace);
  if (nearLeft == 0 || nearRight == 0) return plain(Kind::Safebox);
  return plain(Kind::Placeholder);
}

Cell variant6(int32_t x, int32_t y) {
  const bool bEven = x % 2 == 0;
  if (y == 3) return bEven ? plain(Kind::Sphereship) : plain(Kind::Placeholder);
  // The odd knots give frames -1 to -9, and these zappers alone in this layout have an orientation
  // mode set.
  if (y == 2) return bEven ? plain(Kind::Placeholder) : look(Kind::Zapper, 2, -x, kZapperFace, kOrientAlong);
  return look(Kind::EggLayer, 1, 13, kPilotFace, -1, 0.7f);
}

Cell variant7(int32_t /*x*/, int32_t y) {
  return plain(y == 0 ? Kind::BarrierSphere : Kind::Morbling);
}

Cell variant8(int32_t x, int32_t y) {
  if (y == 3) {
    // Row 3 is symmetric about the middle knot 5: the turret there, astronauts at 3 and 7,
    // safeboxes at the ends 0 and 10, placeholders on the other six.
    if (x == 5) return plain(Kind::Turret);
    if (x == 3 || x == 7) return plain(Kind::Astronaut, kOrientFixed);
    if (x == 0 || x == 10) return plain(Kind::Safebox);
    return plain(Kind::Placeholder);
  }
  if (y == 2) {
    if (x == 1 || x == 2 || x == 8 || x == 9) return plain(Kind::UfoZapper, kOrientFixed);
    return plain(Kind::Placeholder);
  }
  return plain(Kind::Morbling);
}

}  // namespace WaveEditorLevelEarthLocal

WaveEditorLevelEarth::Cell WaveEditorLevelEarth::cellOf(int32_t variant, int32_t x, int32_t y) {
  using namespace WaveEditorLevelEarthLocal;
  // The layout functions assume a knot inside the grid, since several of them treat any other row
  // as their default case, so the range is checked here once for all.
  if (x < 0 || x >= kKnotsX || y < 0 || y >= kKnotsY) return {};
  switch (variant) {
    case 0: return variant0(x, y);
    case 1: return variant1(x, y);
    case 2: return variant2(x, y);
    case 3: return variant3(x, y);
    case 4: return variant4(x, y);
    // Every knot is an egg here; the row and column matter only for its size and for the occupant.
    case 5: return plain(Kind::Egg);
    case 6: return variant6(x, y);
    case 7: return variant7(x, y);
    case 8: return variant8(x, y);
    default: return {};
  }
}

WaveEditorLevelEarth::Cell WaveEditorLevelEarth::eggOccupant(int32_t x, int32_t y) {
  using namespace WaveEditorLevelEarthLocal;
  switch (y) {
    // The frame grows by 2 with each column, from 0 to 20, in the first three rows; row 3 holds
    // saucers, which take no frame.
    case 0: return look(Kind::Morblet, 0, 2 * x, -1, kOrientAlong);
    case 1: return look(Kind::EggLayer, 1, 2 * x, kPilotFace, kOrientAlong);
    case 2: return look(Kind::Zapper, 2, 2 * x, kZapperFace, kOrientAlong);
    default: return plain(Kind::UfoEggLayer, kOrientFixed);
  }
}

void WaveEditorLevelEarth::local_setup() {
  using namespace WaveEditorLevelEarthLocal;
  WaveEditorLevel::local_setup();
  // The ring sits by the logical screen, not this peer's window, so that
  // every client shows it in the same place.
  if (variant == 0) {
    // At zoom 1 this is -0.75 * 480 = -360, and the strip's radius is 800 / 2 = 400.
    const float y = float(kRingDepth * double(kLogicalScreenHeight) * double(zoom));
    addWarningStrip(V3(0.0f, y, 0.0f), float(kLogicalScreenWidth / 2), false);
  }
  // The variant is added to the key of the first comment, so the nine texts must keep consecutive
  // keys in variant order.
  if (variant >= 0 && variant < kFormationVariants)
    if (GameController* gc = controller()) gc->makePlayerSay(textKey(u"BUBBLEEARTH0") + variant, UString(), 0.0);
}

Enemy* WaveEditorLevelEarth::createVariantEnemy(int32_t x, int32_t y) {
  using namespace WaveEditorLevelEarthLocal;
  const Cell cell = cellOf(variant, x, y);
  // Eggs must be caught before makeCell, which returns null for them.
  if (cell.kind == Kind::Egg) return makeEgg(x, y);
  return makeCell(cell);
}

void WaveEditorLevelEarth::local_createWave() {
  using namespace WaveEditorLevelEarthLocal;
  // Outside the formation variants cellOf gives None and the enemy would be null; inside them
  // every knot yields an object, which the loop below relies on.
  if (variant < 0 || variant >= kFormationVariants) return;
  const float w = W(), h = H();
  auto* outer = WaveSpawn::into<EnemyGroup>(WaveSpawn::enemyContainer());
  // The rows have a group of their own, apart from the grid, so that the grid can be linked to the
  // rows alone and does not count among them.
  auto* rows = WaveSpawn::memberOf<EnemyGroup>(*outer);

  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(kKnotsX, kKnotsY, kGridWidth, kGridHeight);
  grid->setHeadingOptions(true, false);
  const FormationGridSettings::Intensity full;
  grid->setWaveEffect(0.0f, kWaveAmplitude, kWaveCycles1, kWaveCycles2, kWaveTimeFactor, full, full, full, full);
  // Asked for after the size and the ripple are set, and before the loop below reads the knots.
  grid->requestUpdateKnots();
  outer->addMember(grid);
  // The grid goes once the rows are gone.
  grid->setLinkedObject(rows);
  // The grid is moved to its place before any knot position is read, as the entry curves end at
  // those positions.
  grid->navigator->setPosition(V3(0.0f, scaled(h, kGridY), 0.0f), 0.0f, nullptr);

  for (int32_t k = 0; k < kKnotsY; ++k) {
    // Even rows enter from the left corner, odd ones from the right. Row 0 starts at x = -0.9 W
    // and fills knot 10 first, then 9, down to 0, so later enemies do not have to pass occupied
    // knots.
    const float side = k % 2 == 0 ? -1.0f : 1.0f;
    const EnemyGenerator::Construction timing{.initialDelay = kRowDelay * double(3 - k),
                                              .separationDelayMin = kReleaseSeconds,
                                              .separationDelayMax = kReleaseSeconds,
                                              .batchCount = 1,
                                              .bForceSpawnIfEmpty = false};
    auto* row = WaveSpawn::memberOf<EnemyGenerator>(*rows, [&](EnemyGenerator& g) { g.construct(timing); });
    for (int32_t c = 0; c < kKnotsX; ++c) {
      // An even row fills from the right end, an odd one from the left.
      const int32_t x = k % 2 == 0 ? kKnotsX - 1 - c : c;
      V3 knot;
      grid->getKnotPosition(&knot, x, k, nullptr, true);
      Enemy* enemy = createVariantEnemy(x, k);
      // It waits in the row's reserve, invisible and harmless, until released.
      row->addMember(enemy);
      // The first command flies in for one second. Its path has two points: the corner, with a
      // handle straight up, and the knot, with a level handle pointing away from the entry side
      // (+100 in x for an even row, -100 for an odd one).
      WaveSpawn::command<NavGotoBezier>(
          enemy->navigator, [](NavGotoBezier& b) { b.setSpeed(kEntrySpeed, true); },
          [&](NavGotoBezier& b) {
            b.setPath(V3(scaled(w, kEntryX * double(side)), scaled(h, kEntryY), 0.0f), V3(0.0f, kEntryRise, 0.0f));
            b.setPath(knot, V3(-kEntryGlide * side, 0.0f, 0.0f));
            b.setDuration(kEntrySeconds);
          });
      // The curve ends at a knot position read once, while the grid goes on rippling; this second
      // command is what ties the enemy to the knot itself, named by the same column and row.
      WaveSpawn::command<NavGlueToGrid>(
          enemy->navigator, [&](NavGlueToGrid& l) { l.setup(grid, x, k, false); },
          [](NavGlueToGrid& l) { l.setInfluence(kGlueInterpolation, kGlueRate); });
    }
  }
}
