/*
 * Sends up rockets from below the screen, each with its own random start, burst point and size,
 * through a single generator that spaces them out at random. All the draws are made while the wave
 * is built, four for each rocket in a fixed order. The burst point is given to the rocket and is
 * also the end of its flight curve, so both must come from the same value.
 */
#include "waves/WaveCornFireworks.h"

#include "base/LogicalScreen.h"
#include "base/V3.h"
#include "enemies/CornEnemy2.h"
#include "enemies/EnemyGenerator.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveCornFireworks, Wave, QEL_FACTORY(WaveCornFireworks));

namespace WaveCornFireworksFile {

constexpr float kReversed = -1.5707964f;
// The first rocket at once, then one after a pause in [0.1, 3.0) s.
constexpr EnemyGenerator::Construction kRelease{.initialDelay = 0.0,
                                                .separationDelayMin = 0.1,
                                                .separationDelayMax = 3.0,
                                                .batchCount = 1,
                                                .bForceSpawnIfEmpty = false};
// Rockets start this far below the bottom edge and burst no lower than this
// share of H below the centre.
constexpr float kBelowBottom = 128.0f;
constexpr double kLowestBurst = -0.5;
// Scale and burst size: the least and what d adds.
constexpr float kScale = 0.65f, kScaleSpread = 0.35f;
constexpr float kBurst = 30.0f, kBurstSpread = 30.0f;
// The curve takes 4 s.
constexpr float kFlightRate = 0.25f;

}  // namespace WaveCornFireworksFile

namespace WCF = WaveCornFireworksFile;

WaveCornFireworks::WaveCornFireworks() { titleTextId = textKey(u"WAVECORNFIREWORKS"); }

void WaveCornFireworks::local_setup() {
  // The base set-up goes first, so that the direction set next is not overwritten and the strip is
  // placed with the zoom it leaves behind.
  Wave::local_setup();
  backgroundDirection = WCF::kReversed;
  addWarningStrip(V3(0.0f * zoom, -float(kLogicalScreenHeight) * zoom, 0.0f * zoom),
                  float(kLogicalScreenWidth / 2), false);
}

void WaveCornFireworks::local_createWave() {
  const float w = W(), h = H();
  auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                    [](EnemyGenerator& g) { g.construct(WCF::kRelease); });
  for (int32_t i = 0; i < ROCKETS; ++i) {
    // Four separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in any order, and the same random sequence would give other rockets.
    const float a = WaveSpawn::drawF(1.0f);
    const float b = WaveSpawn::drawF(1.0f);
    const float c = WaveSpawn::drawF(1.0f);
    const float d = WaveSpawn::drawF(1.0f);
    const V3 start(-w + 2.0f * w * c, -h - WCF::kBelowBottom, 0.0f);
    const float y0 = scaled(h, WCF::kLowestBurst);
    // a spreads the burst over the full width and b over the height from -0.5 H to H; b = 0.5
    // gives 0.25 H.
    const V3 burst(-w + 2.0f * w * a, y0 + (h - y0) * b, 0.0f);
    // One draw sets both sizes, so a larger rocket also has the larger burst: d = 0.5 gives a
    // scale of 0.825 and a burst of 45.
    auto* rocket = WaveSpawn::make<CornEnemy2>(
        [&](CornEnemy2& r) { r.construct(WCF::kScale + WCF::kScaleSpread * d, burst, WCF::kBurst + WCF::kBurstSpread * d); });
    generator->addMember(rocket);
    // The command is put together by hand in a set order: the speed between registerNew and
    // postReplicate, the two path points after that, and startOn last, when the curve is complete.
    auto* flight = new NavGotoBezier;
    WaveSpawn::registerNew(flight);
    flight->setSpeed(WCF::kFlightRate, true);
    WaveSpawn::postReplicate(flight);
    flight->setPath(start, V3(0.0f, h, 0.0f));
    // The handles point up at the start and down at the end, each H long, so the rocket climbs
    // steeply and is already falling when it gets to its burst point.
    flight->setPath(burst, V3(0.0f, -h, 0.0f));
    WaveSpawn::startOn(rocket->navigator, flight);
  }
}
