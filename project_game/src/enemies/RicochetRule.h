#pragma once
// The hit sound of armoured enemies that shots glance off: unless the hit
// killed, a sound of the group "ricochets" at the hit point, with a pitch
// offset between -0.25 and 0.25, heard only off the server.

#include "base/V3.h"

class RicochetRule {
 public:
  static constexpr float kPitchSpread = 0.25f;

  // The rule; nothing where the data has no such group or it is empty.
  static void onHit(V3 hitPosition, bool killed);
};
