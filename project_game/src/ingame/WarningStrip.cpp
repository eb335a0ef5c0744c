#include "ingame/WarningStrip.h"

WarningStrip::WarningStrip(V3 at, float newRadius, bool bSafe) : radius(newRadius), bSafeZone(bSafe) {
  setPosition(at.x, at.y, at.z);
}

WarningStrip* WarningStrip::makeSafeZone(V3 position, float radius) { return new WarningStrip(position, radius, true); }

WarningStrip* WarningStrip::makeDangerZone(V3 position, float radius) {
  return new WarningStrip(position, radius, false);
}
