/*
 * Starts the creation pointer at null; it must be assigned before a call.
 */
#include "world/ShipShieldRing.h"

ShipShieldRing* (*ShipShieldRing::create)() = nullptr;
