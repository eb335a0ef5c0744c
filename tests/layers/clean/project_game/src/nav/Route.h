#pragma once
#include "world/PlayerShip.h"
