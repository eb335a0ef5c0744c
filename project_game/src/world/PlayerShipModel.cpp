/*
 * Defines the model factory pointer, null until a maker installs one.
 */
#include "world/PlayerShipModel.h"

PlayerShipModel* (*PlayerShipModel::create)() = nullptr;
