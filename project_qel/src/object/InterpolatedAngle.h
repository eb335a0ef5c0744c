#pragma once
// The two ends of a turn between angles in radians. It has no progress of its
// own: the owner keeps the progress and evaluates the turn with evaluate (or
// the same steps of its own).

#include <cstdint>

#include "object/QelBase.h"

class InterpolatedAngle : public QelBase {
 public:
  // Linear, clamped, from 0 to 0.
  InterpolatedAngle() = default;

  // Sets both ends. With wrap, both are wrapped into 0 .. 2 pi and the start
  // is shifted by 2 pi so that the turn goes the shorter way. Without it, each
  // end is moved by whole turns until it lies within pi of its old value, so
  // that it follows angles crossing 0 or 2 pi without a jump. The owner passes
  // wrap true the first time and false afterwards.
  void setTarget(bool wrap, float a, float b);
  // The turn at the owner's progress: clamped to 0 .. 1 with bClamp, through
  // the curve, wrapped into 0 .. 2 pi.
  float evaluate(float progress) const;

  // The child list, then from and to as 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // Not supported: fatal after the base's properties.
  void addPropertiesTo(PropertyContainer& container) override;

  int32_t type = 1;
  bool bClamp = true;
  float from = 0.0f;
  float to = 0.0f;
};
