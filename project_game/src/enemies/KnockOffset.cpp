/*
 * Holds a displacement that a hit sets to full length and that the inherited tick brings back to
 * zero. step records the frame it ran in, and knock compares that record with the current frame to
 * decide whether to replay the step.
 */
#include "enemies/KnockOffset.h"

#include <cmath>

#include "object/ClientScope.h"
#include "object/QelCore.h"
#include "world/GameWorld.h"

KnockOffset::KnockOffset(int32_t type_, float rate_) : InterpolatedVector(type_, rate_) {}

void KnockOffset::step(double time, double delta, V3 positionBefore) {
  steppedFrame = qelCore ? qelCore->frameNumber : -1;
  stepDelta = delta;
  positionBeforeStep = positionBefore;
  tick(time, delta);
}

void KnockOffset::knock(V3 position, V3 hitPosition, float f, const std::function<void()>& place) {
  bool bStepped = false;
  {
    ClientScope client;
    const GameWorld* GC = currentGameController();
    bStepped = !client.bActive && GC && GC->bTickingLayers && qelCore && steppedFrame >= 0 &&
               steppedFrame == qelCore->frameNumber;
  }
  // A position of (0, 10) hit at (0, 0) with f 8 gives the direction (0, 1) and the offset (0, 8).
  // Assigning it replaces the rest of an earlier knock, so quick hits do not add up.
  const V3 d = (bStepped ? positionBeforeStep : position) - hitPosition;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const V3 direction = length > 0.0f ? d * (1.0f / length) : V3{};
  value = from = direction * f;
  to = V3{};
  t = 0.0f;
  if (!bStepped) return;
  // Placing comes before the tick, so the owner is shown at the full jump and not at an already
  // shortened one.
  place();
  tick(0.0, stepDelta);
}
