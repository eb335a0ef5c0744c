#include "waves/Wave3x3Squares.h"

#include "base/V3.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationGrid.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavDelay.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(Wave3x3Squares, Wave, QEL_FACTORY(Wave3x3Squares));

namespace Wave3x3SquaresLocal {

// The target spots: [-0.75 W, 0.75 W) x [-0.25 H, 0.5 H); the squares come
// down from 1.35 H and leave to 1.25 W on their side.
constexpr double kSpotSide = 0.75;
constexpr double kSpotTop = 0.5;
constexpr double kSpotBottom = -0.25;
constexpr double kStartHeight = 1.35;
constexpr double kExitSide = 1.25;
constexpr float kSpeed = 100.0f;
constexpr double kHoverSeconds = 1.0;
// 3 x 3 knots 60 apart, rippling.
constexpr float kGridSize = 120.0f;
constexpr float kRippleAmplitude = 20.0f;
constexpr float kRippleCycles = 0.7853982f;
constexpr double kRippleTimeFactor = 6.2831854820251465;
// The middle column's zappers: the metal body's second-last frame, the
// zapper's face, turned toward the local player.
constexpr int32_t kMetalStyle = 2;
constexpr int32_t kSecondLastFrame = -2;
constexpr int32_t kZapperFace = 3;
constexpr int32_t kLookAtPlayer = 2;

FormationGrid* buildGrid(EnemyGroup* square, EnemyGroup* crew, float x) {
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(Wave3x3Squares::KNOTS, Wave3x3Squares::KNOTS, kGridSize, kGridSize);
  grid->setHeadingOptions(true, false);
  const FormationGridSettings::Intensity across{1.0f, 0.25f};
  grid->setWaveEffect(0.0f, kRippleAmplitude, kRippleCycles, kRippleCycles, kRippleTimeFactor, across, across, across,
                      across);
  grid->requestUpdateKnots();
  grid->setLinkedObject(crew);
  square->addMember(grid);
  grid->navigator->setOrientationMode(0);
  grid->navigator->setPosition(V3(x, Wave::scaled(Wave::H(), kStartHeight), 0.0f), 0.0f, nullptr);
  return grid;
}

void flyGrid(FormationGrid* grid, V3 spot, double side) {
  const auto goTo = [&](V3 p) {
    WaveSpawn::command<NavGotoPoint>(grid->navigator, [&](NavGotoPoint& c) { c.setup(kSpeed, false, p); });
  };
  goTo(spot);
  WaveSpawn::command<NavDelay>(grid->navigator, [](NavDelay& c) { c.setup(kHoverSeconds); });
  goTo(V3(Wave::scaled(Wave::W(), kExitSide * side), spot.y, 0.0f));
  WaveSpawn::removalOn(grid->navigator);
}

Enemy* makeCrewMember(int32_t kx) {
  if (kx != 1) return WaveSpawn::make<MorblingEnemy>();
  auto* zapper = WaveSpawn::make<MorbletZapper>();
  zapper->setSkinStyle(kMetalStyle, kSecondLastFrame);
  zapper->setFace(kZapperFace);
  zapper->setLookMode(kLookAtPlayer);
  return zapper;
}

}  // namespace Wave3x3SquaresLocal

Wave3x3Squares::Wave3x3Squares() {
  titleTextId = textKey(u"WAVE3X3SQUARES");
  bCleanSweepBonus = true;
}

void Wave3x3Squares::local_createWave() {
  using namespace Wave3x3SquaresLocal;
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = 1.0,
                                            .separationDelayMax = 3.0,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = true};
  auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                    [&](EnemyGenerator& g) { g.construct(timing); });
  for (int32_t i = 0; i < SQUARES; ++i) {
    const float left = scaled(W(), -kSpotSide), right = scaled(W(), kSpotSide);
    const float x = WaveSpawn::drawF(right - left) + left;
    const float bottom = scaled(H(), kSpotBottom), top = scaled(H(), kSpotTop);
    const float y = WaveSpawn::drawF(top - bottom) + bottom;
    const double side = i % 2 == 0 ? -1.0 : 1.0;
    auto* square = WaveSpawn::memberOf<EnemyGroup>(*generator);
    // The crew is made before its grid but joins the square after it: the
    // grid then moves first in every frame, and in the frame its removal
    // comes its creatures no longer take a step on the server that the
    // clients, which have the removal before their own step, do not take.
    auto* crew = WaveSpawn::make<EnemyGroup>();
    FormationGrid* grid = buildGrid(square, crew, x);
    square->addMember(crew);
    flyGrid(grid, V3(x, y, 0.0f), side);
    for (int32_t kx = 0; kx < KNOTS; ++kx) {
      for (int32_t ky = 0; ky < KNOTS; ++ky) {
        Enemy* e = makeCrewMember(kx);
        crew->addMember(e);
        WaveSpawn::command<NavGlueToGrid>(e->navigator,
                                          [&](NavGlueToGrid& c) { c.setup(grid, kx, ky, false); });
      }
    }
  }
}
