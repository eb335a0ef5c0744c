#pragma once
// A marker of a zone of the play field, safe or dangerous, drawn under the
// play field. So far it keeps where it stands, its size and its kind; the ring
// and its text come later. It is a plain drawable: it has no object UID and
// exists only on the machine that made it.

#include "base/V3.h"
#include "gfx/Renderable.h"

class WarningStrip : public Renderable {
 public:
  WarningStrip(V3 position, float radius, bool bSafeZone);

  // A new strip with the safe-zone or the danger-zone text; the caller owns it
  // until it adds it to a layer.
  static WarningStrip* makeSafeZone(V3 position, float radius);
  static WarningStrip* makeDangerZone(V3 position, float radius);

  float radius = 0.0f;
  bool bSafeZone = false;
};
