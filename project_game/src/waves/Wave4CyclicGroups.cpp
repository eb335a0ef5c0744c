#include "waves/Wave4CyclicGroups.h"

#include "enemies/BarrierSphere.h"
#include "enemies/EggShell2.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ReplicationRole.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(Wave4CyclicGroups, Wave, QEL_FACTORY(Wave4CyclicGroups));

namespace Wave4CyclicGroupsLocal {

constexpr int32_t kGrids = 4;
// The stations on the closed path; the last is the path's end, the same
// place as the first.
constexpr float kStations[kGrids + 1] = {0.0f, 0.29f, 0.5f, 0.695f, 1.0f};
// The path's side vertices lie on the middle line at this share of W.
constexpr double kPathSide = 0.666;
constexpr float kTopHandle = 400.0f;
constexpr float kDownHandle = -100.0f;
// 3 x 4 knots on 105 x 200, waving along y.
constexpr int32_t kKnotsX = 3;
constexpr int32_t kKnotsY = 4;
constexpr float kGridWidth = 105.0f;
constexpr float kGridHeight = 200.0f;
constexpr float kWaveAmplitude = 5.0f;
constexpr float kWaveCycles = 3.1415927f;
constexpr double kWaveTimeFactor = 3.1415927410125732;
// The grids start far above the top edge; the start point and the approach
// are dropped after use and the circuit repeats.
constexpr double kGridStartY = 2.0;
constexpr int32_t kGridLoopMode = 3;
// The approach eases in (1 - (1 - t)^2) over 6 seconds; each circuit step
// takes 6 seconds with the sine ease in and out.
constexpr int32_t kApproachEasing = 3;
constexpr float kStepRate = 0.16666667f;
constexpr double kApproachSeconds = 6.0;
constexpr int32_t kStepEasing = 6;
// Variant 0's creatures: the body frame by grid, brighter row by row,
// looking at the local player.
constexpr int32_t kBodyFrameStart = -4;
constexpr int32_t kBodyFrameStep = -8;
constexpr float kBrightnessBase = 0.6f;
constexpr float kBrightnessRise = 0.4f;
constexpr int32_t kLookAtPlayer = 2;
constexpr int32_t kOrientAlong = 1;
// The egg around a middle cell's Morblet; once broken free the Morblet
// flies curves to points drawn from a box in units of W and H, dropping the
// egg's place after the first.
constexpr float kEggScale = 0.8f;
constexpr int32_t kEggCoin = 0;
constexpr int32_t kReleasedLoopMode = 2;
constexpr float kCurveSpeed = 100.0f;
constexpr float kCurveLeft = -0.8f, kCurveTop = 0.8f, kCurveRight = 0.8f, kCurveBottom = -0.5f;
constexpr float kCurveHandle = 200.0f;
// Later variants: egg layers in pilot dress, spheres at a drawn rotation.
constexpr int32_t kEggLayerStyle = 1;
constexpr int32_t kPilotFace = 1;
constexpr float kFullTurn = 6.2831855f;

bool isMiddleCell(int32_t x, int32_t y) { return x == 1 && (y == 1 || y == 2); }

float netRandomF(float range) { return THEROLE ? THEROLE->netRandom.getF(range) : 0.0f; }

AnimatedPath* buildPath() {
  const float w = Wave::W(), h = Wave::H();
  auto* path = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(0, 0.0f, 0.0f); });
  path->addSegment(V3(0.0f, h, 0.0f), V3(kTopHandle, 0.0f, 0.0f));
  path->addSegment(V3(Wave::scaled(w, kPathSide), 0.0f, 0.0f), V3(0.0f, kDownHandle, 0.0f));
  path->addSegment(V3(0.0f, 0.0f, 0.0f), V3(0.0f, kDownHandle, 0.0f));
  path->addSegment(V3(Wave::scaled(w, -kPathSide), 0.0f, 0.0f), V3(0.0f, kDownHandle, 0.0f));
  path->closeLoop();
  return path;
}

FormationGrid* buildGrid(AnimatedPath* path, int32_t g) {
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(kKnotsX, kKnotsY, kGridWidth, kGridHeight);
  grid->setHeadingOptions(false, false);
  const FormationGridSettings::Intensity alongY{0.0f, 1.0f};
  grid->setWaveEffect(0.0f, kWaveAmplitude, kWaveCycles, kWaveCycles, kWaveTimeFactor, alongY, alongY, alongY, alongY);
  grid->requestUpdateKnots();
  grid->navigator->setPosition(V3(0.0f, Wave::scaled(Wave::H(), kGridStartY), 0.0f), 0.0f, nullptr);
  grid->navigator->setLoopMode(kGridLoopMode);
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);

  WaveSpawn::command<NavFollowPath>(
      grid->navigator, [&](NavFollowPath& c) { c.setup(path, kStations[g]); },
      [](NavFollowPath& c) {
        c.setInfluence(kApproachEasing, kStepRate);
        c.setDuration(kApproachSeconds);
      });
  for (int32_t k = 0; k < kGrids; ++k) {
    const int32_t i = (g + k) % kGrids;
    WaveSpawn::command<NavFollowPathBetween>(grid->navigator, [&](NavFollowPathBetween& c) {
      c.setup(path, kStations[i], kStations[i + 1], kStepEasing, kStepRate, true);
    });
  }
  return grid;
}

// Variant 0's cell: a Morblet, in an egg in the middle cells.
Enemy* buildMorbletCell(int32_t g, int32_t x, int32_t y) {
  auto* morblet = WaveSpawn::make<Morblet>();
  morblet->setSkinStyle(0, kBodyFrameStart + kBodyFrameStep * g);
  morblet->setBrightness(kBrightnessBase + kBrightnessRise * float(y) / 3.0f);
  morblet->setLookMode(kLookAtPlayer);
  morblet->navigator->setOrientationMode(kOrientAlong);
  if (!isMiddleCell(x, y)) return morblet;
  auto* egg = WaveSpawn::make<EggShell2>([](EggShell2& e) { e.construct(kEggScale, kEggCoin); });
  morblet->navigator->setLoopMode(kReleasedLoopMode);
  egg->setContents(morblet);
  WaveSpawn::command<NavGotoCurve>(morblet->navigator, [](NavGotoCurve& c) {
    c.setup(kCurveSpeed, false, kCurveLeft, kCurveTop, kCurveRight, kCurveBottom, kCurveHandle);
  });
  return egg;
}

// A later variant's cell: an optional sphere in the middle cells, else an
// egg layer.
Enemy* buildEggLayerCell(int32_t x, int32_t y) {
  if (isMiddleCell(x, y)) {
    auto* sphere = WaveSpawn::make<BarrierSphere>([](BarrierSphere& s) {
      const float offset = netRandomF(kFullTurn);
      s.construct(nullptr, 1.0f, 1.0f, 0.0f, offset);
    });
    sphere->setOptional();
    return sphere;
  }
  auto* layer = WaveSpawn::make<MorbletEggLayer>();
  layer->setSkinStyle(kEggLayerStyle, 2 * x + 2 * y);
  layer->setFace(kPilotFace);
  layer->setLookMode(kLookAtPlayer);
  layer->navigator->setOrientationMode(kOrientAlong);
  return layer;
}

}  // namespace Wave4CyclicGroupsLocal

Wave4CyclicGroups::Wave4CyclicGroups() {
  titleTextId = textKey(u"WAVE4CYCLICGROUPS");
}

void Wave4CyclicGroups::local_createWave() {
  using namespace Wave4CyclicGroupsLocal;
  AnimatedPath* path = buildPath();
  for (int32_t g = 0; g < kGrids; ++g) {
    FormationGrid* grid = buildGrid(path, g);
    for (int32_t x = 0; x < kKnotsX; ++x) {
      for (int32_t y = 0; y < kKnotsY; ++y) {
        Enemy* cell = variant == 0 ? buildMorbletCell(g, x, y) : buildEggLayerCell(x, y);
        WaveSpawn::addTo(WaveSpawn::enemyContainer(), cell);
        WaveSpawn::command<NavGlueToGrid>(cell->navigator,
                                          [&](NavGlueToGrid& c) { c.setup(grid, x, y, false); });
      }
    }
  }
}

void Wave4CyclicGroups::local_setup() { setupZoomByVariant(*this); }

void Wave4CyclicGroups::setupZoomByVariant(Wave& wave) {
  wave.Wave::local_setup();
  wave.zoom = wave.variant == 0 ? ZOOM_FIRST_VARIANT : ZOOM_LATER_VARIANTS;
}
