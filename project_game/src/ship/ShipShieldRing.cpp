/*
 * Defines the ring factory pointer, null until other code installs a function.
 */
#include "ship/ShipShieldRing.h"

ShipShieldRing* (*ShipShieldRing::create)() = nullptr;
