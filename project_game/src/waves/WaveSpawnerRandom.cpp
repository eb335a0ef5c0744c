#include "waves/WaveSpawnerRandom.h"

#include <cstdint>

#include "base/V3.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/SpawnerPod.h"
#include "enemies/UfoSaucerZapper.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveSpawnerRandom, Wave, QEL_FACTORY(WaveSpawnerRandom));

namespace WaveSpawnerRandomLocal {

// One at a time, three 0.25 s apart, then 1 s; the first 3 s after the build.
constexpr int32_t kBurstsPerCycle = 3;
constexpr int32_t kPerBurst = 1;
constexpr double kFirstRelease = 3.0;
constexpr double kCyclePause = 1.0;
constexpr double kBurstGap = 0.25;
constexpr int32_t kLoopCurve = 2;
constexpr double kStartHeight = 1.15;
constexpr float kHeadingDown = -1.5707964f;
// The curves: 100 units a second with handles of 200, to random points of a
// box in fractions of W and H; the pod's over nearly the whole field, the
// members' over its upper part.
constexpr float kCurveSpeed = 100.0f;
constexpr float kCurveHandle = 200.0f;
constexpr float kCurveSide = 0.9f;
constexpr float kPodBottom = -0.9f;
constexpr float kMemberBottom = -0.5f;
constexpr int32_t kMembers = 32;
constexpr int32_t kSaucerEvery = 8;
constexpr int32_t kMorbletFrames = 48;
constexpr int32_t kLookAtPlayer = 2;
constexpr int32_t kOrientFixed = 0;

void startCurve(Navigator* navigator, float bottom) {
  WaveSpawn::command<NavGotoCurve>(navigator, [&](NavGotoCurve& c) {
    c.setup(kCurveSpeed, false, -kCurveSide, kCurveSide, kCurveSide, bottom, kCurveHandle);
  });
}

Enemy* makeMember(int32_t i) {
  if ((i + 1) % kSaucerEvery == 0) {
    auto* saucer = WaveSpawn::make<UfoSaucerZapper>();
    saucer->navigator->setLoopMode(kLoopCurve);
    return saucer;
  }
  if (i % 2 == 1) return WaveSpawn::make<MorblingEnemy>();
  auto* morblet = WaveSpawn::make<Morblet>();
  morblet->setSkinStyle(0, WaveSpawn::drawI(kMorbletFrames));
  morblet->setLookMode(kLookAtPlayer);
  return morblet;
}

}  // namespace WaveSpawnerRandomLocal

WaveSpawnerRandom::WaveSpawnerRandom() {
  titleTextId = textKey(u"WAVESPAWNERRANDOM");
}

void WaveSpawnerRandom::local_createWave() {
  using namespace WaveSpawnerRandomLocal;
  auto* pod = WaveSpawn::into<SpawnerPod>(WaveSpawn::enemyContainer(), [](SpawnerPod& p) {
    p.construct(kBurstsPerCycle, kPerBurst, kFirstRelease, kCyclePause, kBurstGap);
  });
  pod->setOptional();
  pod->navigator->setLoopMode(kLoopCurve);
  pod->navigator->setPosition(V3(0.0f, scaled(H(), kStartHeight), 0.0f), kHeadingDown, nullptr);
  startCurve(pod->navigator, kPodBottom);
  for (int32_t i = 0; i < kMembers; ++i) {
    Enemy* member = makeMember(i);
    member->navigator->setOrientationMode(kOrientFixed);
    pod->addMember(member);
    startCurve(member->navigator, kMemberBottom);
  }
}
