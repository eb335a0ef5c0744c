/*
 * Decides whether a dock can take a satellite, and defines the dock factory pointer, which starts
 * null.
 */
#include "ship/ShipDock.h"

ShipDock* (*ShipDock::create)() = nullptr;

bool ShipDock::isFreeFor(const QelBase* candidate) const {
  if (bLocked || satellite.get() || !acceptsKindOf(candidate)) return false;
  const auto* inner = dynamic_cast<const ShipDock*>(innerDock.get());
  return !inner || inner->satellite.get();
}
