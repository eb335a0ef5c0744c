/*
 * Builds two mirrored fans of paths and fills three convoys whose groups draw on both fans at
 * once. The paths, sequencer, convoys and rides come from the one-sided bow knot's static helpers.
 * Every ride here runs from 0 to 1, since the mirroring is already in the path's vertices.
 */
#include "waves/WaveBowKnot2Sided.h"

#include <cstdint>

#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorblingEnemy.h"
#include "waves/WaveBowKnot.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBowKnot2Sided, Wave, QEL_FACTORY(WaveBowKnot2Sided));

namespace WaveBowKnot2SidedLocal {

constexpr double kEdge = 1.1;
constexpr double kFanEnd = 1.15;
constexpr double kLoop = 0.5;
constexpr float kRise = 200.0f;
constexpr float kLoopHandle = 200.0f;
constexpr double kReleaseSeconds = 0.75;
// 20 s a ride.
constexpr float kRideSpeed = 0.05f;
constexpr int32_t kEggLayerStyle = 1;
constexpr int32_t kPilotFace = 1;
constexpr int32_t kLookAtShip = 2;

Enemy* makeRider(int32_t c, int32_t k) {
  if ((c + k) % 2 == 0) return WaveSpawn::make<MorblingEnemy>();
  auto* layer = WaveSpawn::make<MorbletEggLayer>();
  layer->setSkinStyle(kEggLayerStyle, 8 * c + 8);
  layer->setFace(kPilotFace);
  layer->setLookMode(kLookAtShip);
  return layer;
}

}  // namespace WaveBowKnot2SidedLocal

WaveBowKnot2Sided::WaveBowKnot2Sided() {
  titleTextId = textKey(u"WAVEBOWKNOT2SIDED");
  bCleanSweepBonus = true;
}

void WaveBowKnot2Sided::local_createWave() {
  using namespace WaveBowKnot2SidedLocal;
  const float w = W(), h = H();
  AnimatedPath* paths[2 * PATHS_PER_SIDE];
  // The right side's paths first, then the left's.
  for (int32_t side = 0; side < 2; ++side) {
    // The sign mirrors x and the centre handles but not y, so both fans start at or below the
    // centre and end at or above it.
    const double s = side == 0 ? 1.0 : -1.0;
    const float sf = float(s);
    const WaveBowKnot::Vertex vertices[4] = {
        {scaled(w, kEdge * s), 0.0f, scaled(h, -kFanEnd), 0.0f, kRise},
        {scaled(w, 0.0), scaled(h, 0.0), scaled(h, kLoop), kLoopHandle * sf, kRise},
        {scaled(w, 0.0), scaled(h, kLoop), scaled(h, 0.0), -kLoopHandle * sf, kRise},
        {scaled(w, -kEdge * s), 0.0f, scaled(h, kFanEnd), 0.0f, kRise},
    };
    for (int32_t i = 0; i < PATHS_PER_SIDE; ++i)
      paths[PATHS_PER_SIDE * side + i] = WaveBowKnot::stillPath(vertices, 4, float(i) / 5.0f);
  }
  EnemyGeneratorN* seq = WaveBowKnot::sequencer();
  for (int32_t c = 0; c < CONVOYS; ++c) {
    EnemyGenerator* generator = WaveBowKnot::convoy(*seq, kReleaseSeconds);
    for (int32_t m = 0; m < GROUPS; ++m) {
      auto* group = WaveSpawn::memberOf<EnemyGroup>(*generator);
      for (int32_t half = 0; half < 2; ++half) {
        // The halves take opposite parities, which gives each side its own kind. In convoy 0,
        // group 0 sends morblings on right paths 0, 2, 4 and egg layers on left paths 1, 3, 5;
        // group 1 swaps the sides' kinds.
        for (int32_t k = (half + m) % 2; k < PATHS_PER_SIDE; k += 2) {
          Enemy* rider = makeRider(c, k);
          group->addMember(rider);
          WaveBowKnot::ride(*rider, paths[PATHS_PER_SIDE * half + k], 0.0f, 1.0f, kRideSpeed);
        }
      }
    }
  }
}
