#include "gfx/BlendCamera.h"

#include <algorithm>
#include <cmath>

#include "base/Easing.h"
#include "gfx/PlanetCamera.h"
#include "object/ChildIterator.h"

BlendCamera::BlendCamera() : basePosition(eye) {}

void BlendCamera::animate(double, double delta) {
  V3 point = basePosition;
  PlanetCamera* previous = nullptr;
  for (ChildIterator it(this, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    // Only moves take part; anything else under the camera is left alone.
    auto* move = dynamic_cast<PlanetCamera*>(it.get<QelBase>());
    if (!move) continue;
    if (move->delay > 0.0) {
      move->delay -= delta;
    } else {
      move->tick(0.0, delta);
      point = ease(point, move->eye, move->easing, move->progress);
      // The move before a finished one has no part in the point any more.
      if (previous && move->progress >= 1.0f) previous->release();
    }
    previous = move;
  }
  eye = point;
  target.x = point.x;
  target.y = point.y;

  if (shakeDuration > shakeTime) {
    shakeTime = std::clamp(shakeTime + delta, 0.0, shakeDuration);
    roll = float(std::cos(shakeTime * 32.0) * (shakeDuration - shakeTime) * shakeAmplitude);
  }
  computeAlignedView(false);
}

void BlendCamera::setPosition(V3 p) {
  basePosition = p;
  eye = p;
  target.x = p.x;
  target.y = p.y;
  releaseChildren();
}
