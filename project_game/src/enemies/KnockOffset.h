#pragma once
// The knock-back of a creature enemy: an offset added to its navigator's
// place that jumps away from a hit and glides back to zero. Every side makes
// the jump when the hit's call reaches it, and a client's copy always takes
// that call before its own tick of the frame. A hit that lands on the server
// while the layers tick, after the enemy has made its step of the frame, is
// therefore taken there as the copies take it: away from the position the
// enemy had before that step, shown at once, with the frame's glide step
// made. Otherwise the server's glide would run a frame behind the copies'.

#include <cstdint>
#include <functional>

#include "base/V3.h"
#include "object/InterpolatedVector.h"

class KnockOffset : public InterpolatedVector {
 public:
  // At rest at zero; the glide's easing and rate.
  KnockOffset(int32_t type, float rate);

  // The owner's glide step, made after it has placed itself with the current
  // value. positionBefore is where the owner stood before this frame's step.
  void step(double time, double delta, V3 positionBefore);
  // The jump of f units away from the hit along (position - hitPosition),
  // none when the two meet, gliding back from there. On the server, for a
  // hit while the layers tick after the owner's step of the frame, place
  // (which places the owner with the current value) runs at once and the
  // frame's glide step follows.
  void knock(V3 position, V3 hitPosition, float f, const std::function<void()>& place);

 private:
  // The engine frame of the last step (-1 none), its step and where the
  // owner stood before it.
  int32_t steppedFrame = -1;
  double stepDelta = 0.0;
  V3 positionBeforeStep;
};
