#include "waves/WaveSurfing.h"

#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/NavKill.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveSurfing, Wave, QEL_FACTORY(WaveSurfing));

namespace WaveSurfingFile {

// The strips stand this share of W either side of the centre.
constexpr double kStripX = 0.8;
constexpr float kStripRadius = 100.0f;
// The arches: feet beyond both side edges, lower for each arch up to this
// share of H below the centre, and a crest rising to this share above it.
constexpr double kFootX = 1.1;
constexpr double kFootY = -1.15;
constexpr double kCrestY = 0.75;
constexpr float kTangent = 200.0f;
// One ride over the whole arch in 6 s, fast at the feet and slow at the crest.
constexpr int32_t kRideEasing = 11;
constexpr float kRideSpeed = 0.16666667f;
constexpr EnemyGenerator::Construction kRelease{.initialDelay = 0.0,
                                                .separationDelayMin = 0.35,
                                                .separationDelayMax = 0.35,
                                                .batchCount = 1,
                                                .bForceSpawnIfEmpty = false};
constexpr int32_t kFrameStep = -8;
constexpr int32_t kLookAtShip = 2;
constexpr int32_t kFaceAlongPath = 1;

// From a (taken as H x 0) to b by t.
float blend(float a, float b, float t) { return a + (b - a) * t; }

AnimatedPath* buildArch(int32_t i) {
  const float t = float(i) / 4.0f;
  const float w = Wave::W(), h = Wave::H();
  const float base = h * 0.0f;
  auto* arch = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(0, 0.0f, 0.0f); });
  const float footY = blend(base, Wave::scaled(h, kFootY), t);
  arch->addSegment(V3(Wave::scaled(w, -kFootX), footY, 0.0f), V3(0.0f, kTangent, 0.0f));
  arch->addSegment(V3(0.0f, blend(base, Wave::scaled(h, kCrestY), t), 0.0f), V3(kTangent, 0.0f, 0.0f));
  arch->addSegment(V3(Wave::scaled(w, kFootX), footY, 0.0f), V3(0.0f, -kTangent, 0.0f));
  return arch;
}

// A member rides arch k once, from the left foot for even generators and
// from the right, facing back along the ride, for odd ones; then it is gone.
void ride(Enemy* member, AnimatedPath* arch, int32_t g) {
  const bool bBack = g % 2 == 1;
  member->navigator->setOrientationMode(kFaceAlongPath);
  WaveSpawn::command<NavFollowPathBetween>(
      member->navigator,
      [&](NavFollowPathBetween& c) {
        c.setup(arch, bBack ? 1.0f : 0.0f, bBack ? 0.0f : 1.0f, kRideEasing, kRideSpeed, true);
      },
      [&](NavFollowPathBetween& c) {
        if (bBack) c.setFlag(true);
      });
  WaveSpawn::command<NavKill>(member->navigator, [](NavKill&) {});
}

}  // namespace WaveSurfingFile

namespace WS = WaveSurfingFile;

WaveSurfing::WaveSurfing() {
  titleTextId = textKey(u"WAVESURFING");
  bCleanSweepBonus = true;
}

void WaveSurfing::local_setup() {
  Wave::local_setup();
  for (const double side : {-WS::kStripX, WS::kStripX})
    addWarningStrip(V3(Wave::scaled(W(), side) * zoom, 0.0f * zoom, 0.0f * zoom), WS::kStripRadius, false);
}

void WaveSurfing::local_createWave() {
  AnimatedPath* arches[kArches];
  for (int32_t i = 0; i < kArches; ++i) arches[i] = WS::buildArch(i);
  auto* outer =
      WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(), [](EnemyGeneratorN& n) { n.construct(1); });
  for (int32_t g = 0; g < kGenerators; ++g) {
    auto* generator = WaveSpawn::memberOf<EnemyGenerator>(*outer, [](EnemyGenerator& e) { e.construct(WS::kRelease); });
    for (int32_t j = 0; j < kGroups; ++j) {
      auto* group = WaveSpawn::memberOf<EnemyGroup>(*generator);
      // Even groups on arches 0, 2 and 4, odd ones on 1 and 3.
      for (int32_t k = j % 2; k < kArches; k += 2) {
        Enemy* member = nullptr;
        if (k % 2 == 0) {
          auto* morblet = WaveSpawn::make<Morblet>();
          morblet->setSkinStyle(0, WS::kFrameStep * g);
          morblet->setLookMode(WS::kLookAtShip);
          member = morblet;
        } else {
          member = WaveSpawn::make<MorblingEnemy>();
        }
        group->addMember(member);
        WS::ride(member, arches[k], g);
      }
    }
  }
}
