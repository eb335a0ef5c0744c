/*
 * Fills one generator with three stages and has buildFence assemble each fence in a stage from
 * four parts: a wandering group, a saucer, a sphere and the fence between them. The order of
 * building follows the pointers: the saucer and sphere steer by the group, the sphere is
 * constructed with the saucer, and the fence needs both. The fence number i affects nothing but
 * the first switch-on.
 */
#include "waves/WaveVerticalFences.h"

#include <cstdint>

#include "base/V3.h"
#include "enemies/BarrierSphere.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Fence.h"
#include "enemies/UfoSaucerZapper.h"
#include "nav/NavGotoCurve.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveVerticalFences, Wave, QEL_FACTORY(WaveVerticalFences));

namespace WaveVerticalFencesLocal {

// A fence's group: its curve repeated for ever, along the middle line to x
// within 0.8 W of the centre.
constexpr int32_t kRepeatForEver = 1;
constexpr float kWanderSpeed = 100.0f;
constexpr float kWanderReach = 0.8f;
constexpr float kWanderHandle = 200.0f;
// Saucer and sphere drop in from 1.15 H above the group; the saucer to 0.8 H
// above it in 1 s, the sphere to up to 0.8 H below it in 4 s.
constexpr double kDropHeight = 1.15;
constexpr double kSaucerHeight = 0.8;
constexpr float kSphereReach = 0.8f;
constexpr double kSphereDepth = 0.8;
constexpr int32_t kDropEasing = 3;
constexpr float kSaucerRate = 1.0f;
constexpr float kSphereRate = 0.25f;
constexpr float kTwoPi = 6.2831855f;
// The fence: 35 short of its ends, 1 s on and 4 s off.
constexpr float kFenceInset = 35.0f;
constexpr double kFenceOn = 1.0;
constexpr double kFenceOff = 4.0;

void buildFence(EnemyGroup* stage, int32_t i) {
  const float h = Wave::H();
  auto* group = WaveSpawn::memberOf<EnemyGroup>(*stage);
  group->navigator->setOrientationMode(0);
  group->navigator->setLoopMode(kRepeatForEver);
  WaveSpawn::command<NavGotoCurve>(group->navigator, [](NavGotoCurve& c) {
    c.setup(kWanderSpeed, false, -kWanderReach, 0.0f, kWanderReach, 0.0f, kWanderHandle);
  });
  // Shared starting offset of saucer and sphere; both are placed relative to the group, so they
  // come in above wherever it has wandered.
  const V3 drop(0.0f, Wave::scaled(h, kDropHeight), 0.0f);

  auto* saucer = WaveSpawn::memberOf<UfoSaucerZapper>(*group);
  saucer->navigator->setOrientationMode(0);
  saucer->navigator->setPosition(drop, 0.0f, group);
  WaveSpawn::command<NavPoint>(
      saucer->navigator, [&](NavPoint& c) { c.setup(V3(0.0f, Wave::scaled(h, kSaucerHeight), 0.0f), 0.0f); },
      [&](NavPoint& c) {
        c.setInfluence(kDropEasing, kSaucerRate);
        // The group as target makes the point an offset from it, so the saucer keeps its place
        // above while the group moves.
        c.setTarget(group);
      });

  auto* sphere = WaveSpawn::memberOf<BarrierSphere>(*group, [&](BarrierSphere& b) {
    const float angle = WaveSpawn::drawF(kTwoPi);
    b.construct(saucer, 1.0f, 1.0f, 0.0f, angle);
  });
  sphere->navigator->setPosition(drop, 0.0f, group);
  WaveSpawn::command<NavPoint>(
      sphere->navigator,
      [&](NavPoint& c) {
        const float r = WaveSpawn::drawF(kSphereReach);
        // The draw is shifted down by 0.8: r = 0.3 puts the sphere 0.5 H below the group, r = 0 at
        // the full 0.8 H.
        c.setup(V3(0.0f, Wave::scaled(h, double(r) - kSphereDepth), 0.0f), 0.0f);
      },
      [&](NavPoint& c) {
        c.setInfluence(kDropEasing, kSphereRate);
        c.setTarget(group);
      });

  auto* fence = WaveSpawn::make<Fence>([&](Fence& f) {
    // The delay grows by half a second per fence: 2 s for i = 0, 4 s for i = 4, the last fence of
    // the last stage.
    f.construct(saucer, sphere, kFenceInset, 1.0f, kFenceOn, kFenceOff, WaveVerticalFences::firstOnDelay(i));
  });
  // The fence goes to the stage and not to the wandering group, as its ends are given by the
  // saucer and the sphere.
  stage->sendAddChild(fence);
}

}  // namespace WaveVerticalFencesLocal

WaveVerticalFences::WaveVerticalFences() {
  titleTextId = textKey(u"WAVEVERTICALFENCES");
}

void WaveVerticalFences::local_createWave() {
  auto* generator =
      WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(), [](EnemyGeneratorN& g) { g.construct(1); });
  for (int32_t k = 0; k < STAGES; ++k) {
    auto* stage = WaveSpawn::memberOf<EnemyGroup>(*generator);
    // Stage k holds 3 + k fences, twelve over the whole wave.
    for (int32_t i = 0; i < FIRST_STAGE_FENCES + k; ++i) WaveVerticalFencesLocal::buildFence(stage, i);
  }
}
