#include "waves/WaveFromCoverToCover.h"

#include "base/V3.h"
#include "enemies/Barrier5.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGeneratorN.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPath.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "waves/WaveCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveFromCoverToCover, Wave, QEL_FACTORY(WaveFromCoverToCover));

namespace WaveFromCoverToCoverLocal {

constexpr float kHalfTurn = 3.1415927f;
constexpr float kQuarterTurn = 1.5707964f;
// A wall's path leaves the side edge between -0.6 H and -0.9 H heading
// inwards and reaches the top edge between 0.5 W and 0.1 W heading up.
constexpr float kWallLow = -0.6f, kWallDrop = 0.29999995f;
constexpr float kWallTopX = 0.5f, kWallTopStep = 0.4f;
// Barriers: an eighth of a half turn each, glide in over 2 s from above the
// middle of the top edge.
constexpr float kBarrierArc = 0.19634955f;
constexpr double kSpawnY = 1.15;
constexpr int32_t kGlideEase = 3;
constexpr float kGlideRate = 0.5f;
// The enemies enter beyond the top corners; hops at 100 units a second in
// the side's band, crossings in 4/3 s high in the other's.
constexpr double kEntryX = 1.1;
constexpr int32_t kSway = 1, kRepeatForEver = 2;
constexpr float kBand = 0.75f;
constexpr double kBandReach = 0.25;
constexpr float kHopSpeed = 100.0f, kHopTop = 0.9f, kHopBottom = -0.25f;
constexpr float kCrossSpeed = 0.75f, kCrossTop = 0.8f, kCrossBottom = 0.5f;
constexpr float kCurveHandle = 100.0f;
constexpr int32_t kHops = 3;

void buildWall(int32_t s, int32_t k) {
  const float sigma = float(2 * s - 1);
  const float t = float(k) / 2.0f;
  const float w = Wave::W(), h = Wave::H();
  auto* path =
      WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(), [](AnimatedPath& p) { p.setMotion(0, 0.0f, 0.0f); });
  path->addSegment(V3(sigma * w, (kWallLow - kWallDrop * t) * h, 0.0f), V3(-20.0f * float(k + 10) * sigma, 0.0f, 0.0f));
  path->addSegment(V3((kWallTopX - kWallTopStep * t) * sigma * w, h, 0.0f), V3(0.0f, 20.0f * float(k) + 150.0f, 0.0f));
  const int32_t n = 2 * k + 6;
  for (int32_t i = 0; i < n; ++i) {
    const float u = float(i) / float(n - 1);
    Barrier5* barrier = WaveCrew::barrier(2 - k, kBarrierArc, sigma * kQuarterTurn);
    WaveSpawn::addTo(WaveSpawn::enemyContainer(), barrier);
    barrier->setOptional();
    barrier->navigator->setPosition(V3(0.0f, Wave::scaled(h, kSpawnY), 0.0f), float(s) * kHalfTurn, nullptr);
    WaveSpawn::command<NavFollowPath>(
        barrier->navigator, [&](NavFollowPath& f) { f.setup(path, u); },
        [](NavFollowPath& f) { f.setInfluence(kGlideEase, kGlideRate); });
  }
}

WaveCrew::Kind kindAt(int32_t a) {
  if (a < 16) return WaveCrew::Kind::Morbling;
  if (a < 24) return WaveCrew::Kind::Morblet;
  if (a < 32) return WaveCrew::Kind::EggLayer;
  return WaveCrew::Kind::Zapper;
}

// Three hops in the band about q, then the crossing high into the other.
void addPass(Navigator* navigator, float q) {
  const double band = double(q);
  for (int32_t hop = 0; hop < kHops; ++hop)
    WaveSpawn::command<NavGotoCurve>(navigator, [&](NavGotoCurve& c) {
      c.setup(kHopSpeed, false, float(band - kBandReach), kHopTop, float(band + kBandReach), kHopBottom,
              kCurveHandle);
    });
  WaveSpawn::command<NavGotoCurve>(navigator, [&](NavGotoCurve& c) {
    c.setup(kCrossSpeed, true, float(-band - kBandReach), kCrossTop, float(-band + kBandReach), kCrossBottom,
            kCurveHandle);
  });
}

}  // namespace WaveFromCoverToCoverLocal

WaveFromCoverToCover::WaveFromCoverToCover() {
  titleTextId = textKey(u"WAVEFROMCOVERTOCOVER");
}

void WaveFromCoverToCover::local_createWave() {
  using namespace WaveFromCoverToCoverLocal;
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t k = 0; k < WALLS; ++k) buildWall(s, k);
  auto* master = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                  [](EnemyGeneratorN& g) { g.construct(IN_PLAY); });
  for (int32_t a = 0; a < ENEMIES; a += 2) {
    for (int32_t b = 0; b < 2; ++b) {
      const int32_t d = b == 0 ? 1 : -1;
      Enemy* enemy = WaveCrew::make(kindAt(a), a);
      master->addMember(enemy);
      enemy->navigator->setOrientationMode(kSway);
      enemy->navigator->setLoopMode(kRepeatForEver);
      enemy->navigator->setPosition(
          V3(Wave::scaled(W(), kEntryX * double(d)), Wave::scaled(H(), kSpawnY), 0.0f), float(b) * kHalfTurn,
          nullptr);
      const float q = kBand * float(d);
      addPass(enemy->navigator, q);
      addPass(enemy->navigator, -q);
    }
  }
}
