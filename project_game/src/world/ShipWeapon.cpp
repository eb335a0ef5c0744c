#include "world/ShipWeapon.h"

ShipWeapon* (*ShipWeapon::create)(int32_t) = nullptr;
