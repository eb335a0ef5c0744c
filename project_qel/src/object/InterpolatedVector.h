#pragma once
// A 3-vector that moves from a start to a target along one of the easing
// curves of InterpolatedValue, axis by axis. The owner sets from, to and t
// (and the other fields) directly and ticks it from its own tick. Only x and y
// travel: the replicated state sets the z components to 0 on both sides.

#include <cstdint>

#include "base/V3.h"
#include "object/QelBase.h"

class InterpolatedVector : public QelBase {
 public:
  // Clamped, at rest at the origin.
  InterpolatedVector(int32_t type, float rate);

  // Advances the progress and recomputes the value. With bClamp the curves see
  // the progress clamped to 0 .. 1 while the stored t keeps growing. Neither
  // the state machine nor any children are ticked.
  void tick(double time, double delta) override;

  // The child list, then from x, from y, to x, to y and t as 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // Not supported: fatal after the base's properties.
  void addPropertiesTo(PropertyContainer& container) override;

  V3 value;
  float rate;
  int32_t type;
  bool bClamp = true;
  V3 from;
  V3 to;
  float t = 0.0f;
};
