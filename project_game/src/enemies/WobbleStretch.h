#pragma once
// The wobble of a bubble: a strength of 1 right after a hit that eases to 0
// over a second, stretching the bubble by k = 1 + 0.1 w sin(32 w) one way
// and squeezing it the other. Every side restarts it when the hit's call
// reaches it, and a client's copy takes that call before its own tick of the
// frame. A hit that lands on the server while the layers tick, after the
// bubble has made its step of the frame, is therefore taken there as the
// copies take it: the frame's step made at once and the bubble placed with
// it. Otherwise the server's wobble would run a frame behind the copies'.

#include <functional>

#include "object/InterpolatedValue.h"

class WobbleStretch : public InterpolatedValue {
 public:
  // At rest at zero, easing at 1 a second.
  WobbleStretch();

  // The owner's step of the frame: the wobble's tick, then k.
  float step(double time, double delta);
  // The stretch for the current strength.
  float stretch() const;
  // Back to full strength, easing to 0; on the server, for a hit while the
  // layers tick after the owner's step of the frame, the frame's step at
  // once and place(k).
  void restart(const std::function<void(float)>& place);

 private:
  // The engine frame of the last step (-1 none) and its step.
  int32_t steppedFrame = -1;
  double stepDelta = 0.0;
};
