/*
 * Lays one long path from computed vertices and sends four lines of riders along it. The master
 * generator holds a generator for each line, and each of those holds its riders directly, with no
 * groups between. All riders share the same path, easing and rate, so the release gap alone keeps
 * them apart. Removal is added after the ride, for riders that reach the end.
 */
#include "waves/WaveCentipede.h"

#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorblingEnemy.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveCentipede, Wave, QEL_FACTORY(WaveCentipede));

namespace WaveCentipedeFile {

constexpr float kReversed = -1.5707964f;
// The passes: from 1.1 W out, 50 above the bottom edge, each 50 higher and
// 50 narrower; the centre handle a third of the half-width, the ends' 25.
constexpr double kReach = 1.1;
constexpr float kStep = 50.0f;
constexpr float kEndHandle = 25.0f;
constexpr double kCentreHandle = 0.33;
constexpr double kExitY = 1.15;
// Style 2, not moving; the whole path in 16 s.
constexpr int32_t kPathStyle = 2;
constexpr int32_t kEasing = 1;
constexpr float kRideRate = 0.0625f;
// Equal bounds make the gap fixed: the 48 riders of the last line take 47 gaps, or 9.4 s, from
// first release to last.
constexpr EnemyGenerator::Construction kRelease{.initialDelay = 0.0,
                                                .separationDelayMin = 0.2,
                                                .separationDelayMax = 0.2,
                                                .batchCount = 1,
                                                .bForceSpawnIfEmpty = false};
constexpr int32_t kMorbletFrame = 12;
constexpr int32_t kEggLayerFrame = 36;
constexpr int32_t kEggLayerStyle = 1;
constexpr int32_t kPilotFace = 1;
constexpr int32_t kLookAtShip = 2;

Enemy* makeRider(int32_t j, int32_t k) {
  if (j == 0) return WaveSpawn::make<MorblingEnemy>();
  if (j == 1 || (j == 2 && k % 2 == 0)) {
    auto* morblet = WaveSpawn::make<Morblet>();
    morblet->setSkinStyle(0, k + kMorbletFrame);
    morblet->setLookMode(kLookAtShip);
    return morblet;
  }
  auto* layer = WaveSpawn::make<MorbletEggLayer>();
  layer->setSkinStyle(kEggLayerStyle, k + kEggLayerFrame);
  layer->setFace(kPilotFace);
  layer->setLookMode(kLookAtShip);
  return layer;
}

}  // namespace WaveCentipedeFile

namespace WCp = WaveCentipedeFile;

WaveCentipede::WaveCentipede() {
  titleTextId = textKey(u"WAVECENTIPEDE");
  bCleanSweepBonus = true;
}

void WaveCentipede::local_setup() {
  Wave::local_setup();
  backgroundDirection = WCp::kReversed;
  zoom = 1.0f;
}

// The result is flat: each point is followed by its handle, so its length is always even and a
// reader must step by two. Each turn of the loop adds a pass to the right and one back to the
// left.
std::vector<V3> WaveCentipede::pathVertices(float w, float h) {
  std::vector<V3> v;
  const auto add = [&](float px, float py, float hx, float hy) {
    v.push_back(V3(px, py, 0.0f));
    v.push_back(V3(hx, hy, 0.0f));
  };
  float x = scaled(w, WCp::kReach);
  float y = 50.0f - h;
  for (int32_t i = 0; i < 4; ++i) {
    add(-x, y, WCp::kEndHandle, 0.0f);
    add(0.0f, y, scaled(x, WCp::kCentreHandle), 0.0f);
    add(x, y, WCp::kEndHandle, 0.0f);
    // Narrowing between passes sets the next one's ends. With w = 1000 the first pass spans -1100
    // to 1100, the second 1050 to -1050, the third -1000 to 1000.
    x -= WCp::kStep;
    y += WCp::kStep;
    add(x, y, -WCp::kEndHandle, 0.0f);
    add(0.0f, y, -scaled(x, WCp::kCentreHandle), 0.0f);
    // The last pass has no left end: it stops at the centre, from where the two points after the
    // loop carry the path upward. By then y has risen eight steps, to 450 - h.
    if (i < 3) add(-x, y, -WCp::kEndHandle, 0.0f);
    x -= WCp::kStep;
    y += WCp::kStep;
  }
  add(0.0f, y, 0.0f, WCp::kEndHandle);
  add(0.0f, scaled(h, WCp::kExitY), 0.0f, WCp::kEndHandle);
  return v;
}

void WaveCentipede::local_createWave() {
  auto* path = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(WCp::kPathStyle, 0.0f, 0.0f); });
  const std::vector<V3> vertices = pathVertices(W(), H());
  // Points sit at even indices and their handles right behind them.
  for (size_t i = 0; i + 1 < vertices.size(); i += 2) path->addSegment(vertices[i], vertices[i + 1]);
  auto* master =
      WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(), [](EnemyGeneratorN& g) { g.construct(1); });
  for (int32_t j = 0; j < CENTIPEDES; ++j) {
    auto* centipede =
        WaveSpawn::memberOf<EnemyGenerator>(*master, [](EnemyGenerator& g) { g.construct(WCp::kRelease); });
    // The lines grow by twelve, to 120 riders in all.
    for (int32_t k = 0; k < 12 * (j + 1); ++k) {
      Enemy* rider = WCp::makeRider(j, k);
      centipede->addMember(rider);
      WaveSpawn::command<NavFollowPathBetween>(rider->navigator, [&](NavFollowPathBetween& c) {
        c.setup(path, 0.0f, 1.0f, WCp::kEasing, WCp::kRideRate, true);
      });
      WaveSpawn::removalOn(rider->navigator);
    }
  }
}
