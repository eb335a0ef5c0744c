/*
 * Populates a grid from a small table and sends a safebox across above it. For each knot, cellOf
 * decides from the variant and the place what belongs there, makeMember builds it, and
 * local_createWave gives it an entry point and glues it to the knot. The grid is built first
 * because both the entry point and the glue depend on it. The safebox takes no part in the grid
 * and has a path of its own. Variant 0 also shows tips, one at creation and one at clearing.
 */
#include "waves/WaveSafeboxFlyBy.h"

#include <cmath>

#include "base/UString.h"
#include "engine/Qel.h"
#include "enemies/Barrier5_3.h"
#include "enemies/Barrier5_4.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/Safebox.h"
#include "input/QelInput.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavKill.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"
#include "world/GameController.h"

QEL_REGISTER_CLASS(WaveSafeboxFlyBy, Wave, QEL_FACTORY(WaveSafeboxFlyBy));

namespace WaveSafeboxFlyByLocal {

constexpr int32_t kColumns = 13;
constexpr int32_t kRows = 3;
constexpr float kGridWidth = 600.0f;
constexpr float kGridHeight = 200.0f;
constexpr float kRippleAmplitude = 15.0f;
constexpr float kRippleCycles = 3.1415927f;
constexpr double kRippleTimeFactor = 1.5707963705062866;
// The entries start this far (times the wave's zoom) outside the visible field,
// on the ray from a quarter of the height below the centre through the knot.
constexpr float kEntryMargin = 50.0f;
constexpr double kEntryOriginY = -0.25;
constexpr float kEntryHeading = 1.5707964f;
constexpr int32_t kOrientationMode = 1;
// The glue's influence rises from 0 to 1 in two seconds.
constexpr int32_t kGlueInterpolation = 6;
constexpr float kGlueRate = 0.5f;
// The Morblets: body frame 40 + 2 x row, looking at the local ship.
constexpr int32_t kFirstBodyFrame = 40;
constexpr int32_t kLookAtShip = 2;
// The safebox's crossing: 20 s on three vertices, eased by curve 12.
constexpr float kCrossingSpeed = 0.05f;
constexpr double kCrossingTop = 1.3;
constexpr double kCrossingDip = 0.6;
constexpr float kTangentX = 100.0f;
constexpr float kTangentY = 25.0f;
constexpr int32_t kCrossingCurve = 12;
constexpr double kTipSeconds = 5.0;
constexpr int32_t kMouseInput = 1;

// Gives null when the current controller is not a GameController; both callers test for that and
// then show no tip.
GameController* controller() { return dynamic_cast<GameController*>(currentGameController()); }

FormationGrid* buildGrid() {
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(kColumns, kRows, kGridWidth, kGridHeight);
  grid->setHeadingOptions(true, false);
  grid->setThicknessBulge(1.0f, 1.0f, -0.5f);
  grid->setThicknessOffCenter(-0.5f);
  const FormationGridSettings::Intensity along{1.0f, 0.0f};
  grid->setWaveEffect(0.0f, kRippleAmplitude, 0.0f, kRippleCycles, kRippleTimeFactor, along, along, along, along);
  // Asked for after the bulge, the offset and the ripple are set, so the knots take all of them in
  // before their positions are read.
  grid->requestUpdateKnots();
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);
  grid->navigator->setPosition(V3(0.0f, 0.0f, 0.0f), 0.0f, nullptr);
  return grid;
}

// A Morblet kind: body style, body frame by row, face (none for the plain one).
Morblet* makeMorblet(Morblet* morblet, int32_t style, int32_t row, int32_t face) {
  // Rows 0, 1 and 2 get body frames 40, 42 and 44.
  morblet->setSkinStyle(style, kFirstBodyFrame + 2 * row);
  // A negative face leaves the face as it was made; the plain Morblet passes -1 for this.
  if (face >= 0) morblet->setFace(face);
  morblet->setLookMode(kLookAtShip);
  return morblet;
}

// The member of a cell, made and set up; none for an empty cell.
Enemy* makeMember(WaveSafeboxFlyBy::Cell cell, int32_t variant, int32_t row) {
  using Cell = WaveSafeboxFlyBy::Cell;
  switch (cell) {
    case Cell::None: return nullptr;
    case Cell::Barrier: {
      // Held by the base type so that one setOptional call serves both kinds. Variants 0 to 3 get
      // the first kind, 4 and up the second.
      Barrier5* barrier = nullptr;
      if (variant < 4)
        barrier = WaveSpawn::make<Barrier5_3>([](Barrier5_3& b) { b.construct(nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
      else
        barrier = WaveSpawn::make<Barrier5_4>([](Barrier5_4& b) { b.construct(nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
      barrier->setOptional();
      return barrier;
    }
    case Cell::Morbling: return WaveSpawn::make<MorblingEnemy>();
    case Cell::Morblet: return makeMorblet(WaveSpawn::make<Morblet>(), 0, row, -1);
    case Cell::EggLayer: return makeMorblet(WaveSpawn::make<MorbletEggLayer>(), 1, row, 1);
    case Cell::Zapper: return makeMorblet(WaveSpawn::make<MorbletZapper>(), 2, row, 3);
  }
  // Each listed cell returns above, so only a value outside the enumeration gets here.
  return nullptr;
}

void buildSafebox(float w, float h) {
  auto* safebox = WaveSpawn::into<Safebox>(WaveSpawn::enemyContainer());
  WaveSpawn::command<NavGotoBezier>(
      safebox->navigator, [](NavGotoBezier& c) { c.setSpeed(kCrossingSpeed, true); },
      [&](NavGotoBezier& c) {
        // The handles shape a shallow dip: in from the left going down, level at the middle, out
        // to the right going up. With h = 400 the heights are 520, 240 and 520, so both ends lie
        // above the top edge.
        c.setPath(V3(-w, Wave::scaled(h, kCrossingTop), 0.0f), V3(kTangentX, -kTangentY, 0.0f));
        c.setPath(V3(0.0f, Wave::scaled(h, kCrossingDip), 0.0f), V3(kTangentX, 0.0f, 0.0f));
        c.setPath(V3(w, Wave::scaled(h, kCrossingTop), 0.0f), V3(kTangentX, kTangentY, 0.0f));
        c.setCurve(kCrossingCurve);
      });
  // Behind the crossing, the removal without a kill.
  WaveSpawn::removalOn(safebox->navigator);
}

}  // namespace WaveSafeboxFlyByLocal

WaveSafeboxFlyBy::Cell WaveSafeboxFlyBy::cellOf(int32_t variant, int32_t i, int32_t j) {
  // Tested before the variant, so the barriers at columns 0, 4, 8 and 12 appear even for a variant
  // outside 0 to 7.
  if (i % 4 == 0) return Cell::Barrier;
  const bool bEven = (i + j) % 2 == 0;
  static constexpr Cell kEven[8] = {Cell::None,    Cell::None,    Cell::Morbling, Cell::Morbling,
                                    Cell::Morblet, Cell::Morblet, Cell::EggLayer, Cell::EggLayer};
  static constexpr Cell kOdd[8] = {Cell::None,    Cell::Morbling, Cell::Morbling, Cell::Morblet,
                                   Cell::Morblet, Cell::EggLayer, Cell::EggLayer, Cell::Zapper};
  // Guards the two table lookups below, which have eight entries each.
  if (variant < 0 || variant > 7) return Cell::None;
  // The two tables alternate like a chessboard. In variant 1, knot (1, 0) has an odd sum and gets
  // a morbling while (1, 1) has an even sum and stays empty; 15 of the 27 knots between the
  // barriers are filled. In variant 0 both tables give None, leaving barriers alone.
  return bEven ? kEven[variant] : kOdd[variant];
}

WaveSafeboxFlyBy::WaveSafeboxFlyBy() {
  titleTextId = textKey(u"WAVESAFEBOXFLYBY");
}

void WaveSafeboxFlyBy::local_createWave() {
  using namespace WaveSafeboxFlyByLocal;
  const float w = W(), h = H();
  const float m = kEntryMargin * zoom;
  // The order is left, top, right, bottom, with y growing upwards.
  const GameWorld::Rect entries{-w - m, h + m, w + m, -h - m};
  const V3 origin(0.0f, scaled(h, kEntryOriginY), 0.0f);

  FormationGrid* grid = buildGrid();
  for (int32_t i = 0; i < kColumns; ++i) {
    for (int32_t j = 0; j < kRows; ++j) {
      V3 knot;
      grid->getKnotPosition(&knot, i, j, nullptr, true);
      auto* generator = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                         [](EnemyGeneratorN& g) { g.construct(1); });
      // The origin has x = 0, so only y needs the difference. With H = 400 the origin is (0,
      // -100), and a knot at (300, 100) gives atan2(200, 300), about 0.59 rad, up and to the
      // right. Enemies therefore come in from the side their knot is on.
      const float angle = std::atan2(knot.y - origin.y, knot.x);
      const V3 entry = entries.edgePointFrom(origin, angle);
      Enemy* member = makeMember(cellOf(variant, i, j), variant, j);
      // An empty cell gives null, which must not reach the navigator calls below.
      if (!member) continue;
      generator->addMember(member);
      // The entry point is set before the glue is queued; the growing influence then draws the
      // member from there to its knot.
      member->navigator->setPosition(entry, kEntryHeading, nullptr);
      member->navigator->setOrientationMode(kOrientationMode);
      WaveSpawn::command<NavGlueToGrid>(
          member->navigator, [&](NavGlueToGrid& c) { c.setup(grid, i, j, false); },
          [](NavGlueToGrid& c) { c.setInfluence(kGlueInterpolation, kGlueRate); });
    }
  }
  buildSafebox(w, h);
  if (variant == 0)
    if (GameController* gc = controller()) gc->showMessage(textKey(u"TIPSAFEBOX"), UString(), kTipSeconds);
}

void WaveSafeboxFlyBy::local_clearWave() {
  using namespace WaveSafeboxFlyByLocal;
  // The base's clearing runs for each variant; the tip is only an extra after it.
  Wave::local_clearWave();
  // Without an engine or an input object the mode falls back to 0, which differs from kMouseInput,
  // so no tip is shown.
  const int32_t inputMode = qel && qel->pQelInput ? qel->pQelInput->getInputMode() : 0;
  if (variant == 0 && inputMode == kMouseInput)
    if (GameController* gc = controller())
      gc->showMessage(textKey(u"TIPSIMULTANEOUSFIRE"), UString(), kTipSeconds);
}
