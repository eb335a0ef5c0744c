/*
 * Builds one anchor that falls into the field and hangs the rest of the formation from it. Blocks
 * and barriers are placed in the anchor's frame, so its single fall command brings them all down,
 * while each block adds looping strokes of its own. The creatures are in turn glued to the knots
 * of their block's grid. The build order follows these links: the anchor comes before the blocks
 * and barriers, and each grid before its creatures.
 */
#include "waves/Wave3DescendingGroups.h"

#include <cmath>

#include "enemies/Barrier5_3.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavDelay.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(Wave3DescendingGroups, Wave, QEL_FACTORY(Wave3DescendingGroups));

namespace Wave3DescendingGroupsLocal {

constexpr int32_t kUpright = 0;
// The anchor falls from 2 H to y = 100 in 2 s and stays.
constexpr float kFallSpeed = 0.5f;
constexpr double kFallTop = 2.0;
constexpr double kFallHandle = 1.15;
constexpr float kAnchorRest = 100.0f;
// Three blocks at -0.666 W, 0 and 0.666 W, cut to whole units, of 4 x 5
// knots on 200 x 250, waving gently.
constexpr int32_t kBlocks = 3;
constexpr double kBlockSide = 0.666;
constexpr int32_t kKnotsX = 4;
constexpr int32_t kKnotsY = 5;
// The size spans the outer knots, so they lie 200 / 3 = 66.7 apart across and 250 / 4 = 62.5 apart
// in height.
constexpr float kBlockWidth = 200.0f;
constexpr float kBlockHeight = 250.0f;
constexpr float kWaveAmplitude = 10.0f;
constexpr float kWaveCycles = 3.1415927f;
constexpr double kWaveTimeFactor = 6.2831854820251465;
// The strokes: after a first wait of 1 + 3 g s (run once with the start
// point), down 250 units in 3.003 s, back up, still for 3 s, for ever.
constexpr int32_t kBlockLoopMode = 3;
constexpr double kFirstDelay = 1.0;
// Nearly equal to the time of one stroke, which keeps the blocks in turn. Block 0 starts down at 1
// s; as it turns back at about 4 s block 1 starts, and when it is up again at about 7 s block 2
// does. From then on one block goes down, one comes up and one rests. Changing the delay, the
// stroke speed or the rest alone breaks this pattern.
constexpr double kDelayPerBlock = 3.0;
constexpr float kStrokeSpeed = 0.333f;
constexpr float kStrokeDepth = -250.0f;
constexpr double kRestSeconds = 3.0;
constexpr int32_t kFirstBodyFrame = 36;
constexpr int32_t kBodyFrameStep = -8;
constexpr int32_t kLookAtShip = 2;
// The barriers: columns at -0.333 W and 0.333 W, rows from -0.4 H to 0.4 H.
constexpr double kBarrierSide = 0.333;
constexpr double kBarrierRows = 0.4;

// From a to b by t, cut toward zero to whole units.
float wholeBlend(float a, float b, double t) { return std::trunc(float(double(a) + double(b - a) * t)); }

EnemyTargetArea* buildAnchor() {
  const float h = Wave::H();
  auto* anchor = WaveSpawn::into<EnemyTargetArea>(WaveSpawn::enemyContainer());
  anchor->navigator->setOrientationMode(kUpright);
  WaveSpawn::command<NavGotoBezier>(
      anchor->navigator, [](NavGotoBezier& b) { b.setSpeed(kFallSpeed, true); },
      [&](NavGotoBezier& b) {
        // Dividing by -3 turns the handle downward, about 0.38 H long; x is 0 at both ends, so the
        // fall is straight.
        b.setPath(V3(0.0f, Wave::scaled(h, kFallTop), 0.0f), V3(0.0f, float(double(h) * kFallHandle / -3.0), 0.0f));
        b.setPath(V3(0.0f, kAnchorRest, 0.0f), V3(0.0f, -1.0f, 0.0f));
      });
  return anchor;
}

// A command on the block's navigator in the anchor's frame.
template <class T, class Setup>
void stroke(Navigator* nav, EnemyTargetArea* anchor, Setup&& setup) {
  WaveSpawn::command<T>(nav, setup, [&](T& c) { c.setTarget(anchor); });
}

FormationGrid* buildBlock(EnemyTargetArea* anchor, int32_t g) {
  const float w = Wave::W();
  // Cutting toward zero keeps the side blocks mirror images: -100.5 and 100.5 become -100 and 100,
  // where rounding down would give -101 and 100.
  const float x = wholeBlend(Wave::scaled(w, -kBlockSide), Wave::scaled(w, kBlockSide), double(g) / 2.0);
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(kKnotsX, kKnotsY, kBlockWidth, kBlockHeight);
  grid->setHeadingOptions(true, false);
  const FormationGridSettings::Intensity alongY{0.0f, 1.0f};
  grid->setWaveEffect(0.0f, kWaveAmplitude, kWaveCycles, kWaveCycles, kWaveTimeFactor, alongY, alongY, alongY, alongY);
  grid->requestUpdateKnots();
  Navigator* nav = grid->navigator;
  nav->setOrientationMode(kUpright);
  // Here y counts from the anchor: once that rests at 100, the block rests at 100 too, and its
  // stroke to -250 ends at -150 in the field.
  nav->setPosition(V3(x, 0.0f, 0.0f), 0.0f, anchor);
  nav->setLoopMode(kBlockLoopMode);
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);
  // This wait alone sets the shift between the blocks, since the three commands after it are timed
  // alike in each of them.
  stroke<NavDelay>(nav, anchor, [&](NavDelay& c) { c.setup(kFirstDelay + kDelayPerBlock * double(g)); });
  stroke<NavGotoPoint>(nav, anchor, [&](NavGotoPoint& c) { c.setup(kStrokeSpeed, true, V3(x, kStrokeDepth, 0.0f)); });
  stroke<NavGotoPoint>(nav, anchor, [&](NavGotoPoint& c) { c.setup(kStrokeSpeed, true, V3(x, 0.0f, 0.0f)); });
  stroke<NavDelay>(nav, anchor, [](NavDelay& c) { c.setup(kRestSeconds); });
  return grid;
}

void fillBlock(FormationGrid* grid, int32_t g) {
  for (int32_t x = 0; x < kKnotsX; ++x) {
    for (int32_t y = 0; y < kKnotsY; ++y) {
      Enemy* creature = nullptr;
      // Even sums, starting with knot (0, 0), take morblings; 4 x 5 knots give ten creatures of
      // each kind.
      if ((x + y) % 2 == 0) {
        creature = WaveSpawn::make<MorblingEnemy>();
      } else {
        auto* morblet = WaveSpawn::make<Morblet>();
        // Body frames 36, 28 and 20 for blocks 0, 1 and 2, so the Morblets of each block look
        // different.
        morblet->setSkinStyle(0, kFirstBodyFrame + kBodyFrameStep * g);
        morblet->setLookMode(kLookAtShip);
        creature = morblet;
      }
      WaveSpawn::addTo(WaveSpawn::enemyContainer(), creature);
      // No start position is set for the creature; its place comes from the knot.
      WaveSpawn::command<NavGlueToGrid>(creature->navigator, [&](NavGlueToGrid& c) { c.setup(grid, x, y, false); });
    }
  }
}

void buildBarriers(EnemyTargetArea* anchor) {
  const float w = Wave::W(), h = Wave::H();
  for (int32_t c = 0; c < 2; ++c) {
    for (int32_t r = 0; r < 4; ++r) {
      const float x = wholeBlend(Wave::scaled(w, -kBarrierSide), Wave::scaled(w, kBarrierSide), double(c) / 1.0);
      // The four rows lie at -0.4 H, -0.133 H, 0.133 H and 0.4 H from the anchor, before the cut
      // to whole units.
      const float y = wholeBlend(Wave::scaled(h, -kBarrierRows), Wave::scaled(h, kBarrierRows), double(r) / 3.0);
      auto* barrier =
          WaveSpawn::make<Barrier5_3>([](Barrier5_3& b) { b.construct(nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
      barrier->setOptional();
      // A barrier gets no command: its place in the anchor's frame takes it down with the
      // formation, and it has no part in the strokes.
      barrier->navigator->setPosition(V3(x, y, 0.0f), 0.0f, anchor);
      WaveSpawn::addTo(WaveSpawn::enemyContainer(), barrier);
    }
  }
}

}  // namespace Wave3DescendingGroupsLocal

Wave3DescendingGroups::Wave3DescendingGroups() {
  titleTextId = textKey(u"WAVE3DESCENDINGGROUPS");
}

void Wave3DescendingGroups::local_setup() {
  Wave::local_setup();
  // Set after the base call, so that this value stands whatever the base set-up does to the zoom.
  zoom = ZOOM;
}

void Wave3DescendingGroups::local_createWave() {
  using namespace Wave3DescendingGroupsLocal;
  EnemyTargetArea* anchor = buildAnchor();
  for (int32_t g = 0; g < kBlocks; ++g) fillBlock(buildBlock(anchor, g), g);
  buildBarriers(anchor);
}
