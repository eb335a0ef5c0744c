/*
 * Reuses the column layout, the entry sides and the cluster flight of WaveClassic2x2D with its own
 * timing. The four members of a cluster share one start point, and what keeps them apart is the
 * generator that releases them one by one. Each cluster has its own generator, so the twelve
 * clusters fill side by side and not in turn.
 */
#include "waves/WaveClassic2x2E.h"

#include <numbers>

#include "enemies/EnemyGenerator.h"
#include "enemies/MorbletEggLayer.h"
#include "waves/WaveClassic2x2D.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveClassic2x2E, Wave, QEL_FACTORY(WaveClassic2x2E));

namespace WaveClassic2x2ELocal {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kColumns = 6;
constexpr int32_t kRows = 2;
constexpr int32_t kMembers = 4;
constexpr float kRowTop = 60.0f;
constexpr float kRowSpacing = 120.0f;
constexpr double kGridY = 0.6;
constexpr double kEntrySideX = 1.1;
constexpr double kEntryBottomY = -1.15;
// A corner takes 0.5 s to reach and is followed by the 0.5 s wait that flyCluster adds, so a lap
// lasts 4 s. The first corner is the upper left one for member 0.
constexpr WaveClassic2x2D::ClusterFlight kFlight{.entrySpeed = 0.5f,
                                                 .entrySeconds = 1.5,
                                                 .firstCorner = 3.0f * kPi / 4.0f,
                                                 .cornerDrop = 50.0f,
                                                 .pointRate = 2.0f,
                                                 .pointSeconds = 0.5};
// The generator lets one member go at once, then one every 0.25 s.
constexpr EnemyGenerator::Construction kRelease{.initialDelay = 0.0,
                                                .separationDelayMin = 0.25,
                                                .separationDelayMax = 0.25,
                                                .batchCount = 1,
                                                .bForceSpawnIfEmpty = false};
constexpr int32_t kEggLayerStyle = 1;
constexpr int32_t kFrameStep = -8;
constexpr int32_t kPilotFace = 1;
constexpr int32_t kLookAtPlayer = 2;

}  // namespace WaveClassic2x2ELocal

WaveClassic2x2E::WaveClassic2x2E() {
  titleTextId = textKey(u"WAVECLASSIC2X2E");
}

void WaveClassic2x2E::local_createWave() {
  using namespace WaveClassic2x2ELocal;
  const float w = W(), h = H();
  for (int32_t i = 0; i < kColumns; ++i) {
    const float x = WaveClassic2x2D::columnCentre(i, kColumns);
    const double side = WaveClassic2x2D::entrySide(i, kColumns);
    // Unlike in WaveClassic2x2D there is no stagger by member, so the start depends on the
    // column's side alone and is worked out once per column.
    const V3 start(float(kEntrySideX * double(w) * side), float(kEntryBottomY * double(h)), 0.0f);
    for (int32_t j = 0; j < kRows; ++j) {
      // The two rows lie 60 above and 60 below 0.6 H.
      const float y = float(double(kRowTop - kRowSpacing * float(j)) + kGridY * double(h));
      auto* cluster = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                      [](EnemyGenerator& g) { g.construct(kRelease); });
      // Members are added in the order of k, so member 3 is let go 0.75 s after member 0 and its
      // corners run that much later.
      for (int32_t k = 0; k < kMembers; ++k) {
        auto* layer = WaveSpawn::make<MorbletEggLayer>();
        // The frame goes by member, not by column: 0, -8, -16 and -24, alike in every cluster.
        layer->setSkinStyle(kEggLayerStyle, kFrameStep * k);
        layer->setFace(kPilotFace);
        layer->setLookMode(kLookAtPlayer);
        cluster->addMember(layer);
        // The last argument is false for every member, so they all fly in the along-the-path
        // orientation and head up at the corners.
        WaveClassic2x2D::flyCluster(layer, kFlight, start, V3(x, y, 0.0f), k, false);
      }
    }
  }
}
