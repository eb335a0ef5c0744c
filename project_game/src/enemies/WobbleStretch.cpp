/*
 * Turns a decaying strength into a stretch factor, and remembers the frame and length of its last
 * step so that a restart can repeat that step.
 */
#include "enemies/WobbleStretch.h"

#include <cmath>

#include "object/ClientScope.h"
#include "object/QelCore.h"
#include "world/GameWorld.h"

namespace WobbleStretchFile {

// The stretch's frequency over the strength and its depth.
constexpr float kCycles = 32.0f;
constexpr float kDepth = 0.1f;

}  // namespace WobbleStretchFile

WobbleStretch::WobbleStretch() : InterpolatedValue(1.0f, 1) {}

float WobbleStretch::stretch() const {
  namespace F = WobbleStretchFile;
  // At strength 1 this is 1 + 0.1 sin(32), about 1.055; at 0 it is exactly 1.
  return 1.0f + F::kDepth * value * std::sin(F::kCycles * value);
}

float WobbleStretch::step(double time, double delta) {
  steppedFrame = qelCore ? qelCore->frameNumber : -1;
  stepDelta = delta;
  tick(time, delta);
  return stretch();
}

void WobbleStretch::restart(const std::function<void(float)>& place) {
  bool bStepped = false;
  {
    ClientScope client;
    const GameWorld* GC = currentGameController();
    bStepped = !client.bActive && GC && GC->bTickingLayers && qelCore && steppedFrame >= 0 &&
               steppedFrame == qelCore->frameNumber;
  }
  set(1.0f);
  setTarget(0.0f, 0.0f);
  if (!bStepped) return;
  // Repeats the step already made in this frame, now from full strength.
  tick(0.0, stepDelta);
  place(stretch());
}
