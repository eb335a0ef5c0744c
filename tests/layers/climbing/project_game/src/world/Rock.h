#pragma once
#include "engine/Root.h"
#include "ship/Ship.h"
