/*
 * Gives the factory pointer its storage, null until something assigns it.
 */
#include "ship/PlayerShipModel.h"

PlayerShipModel* (*PlayerShipModel::create)() = nullptr;
