#pragma once
// An interface of the ground floor that the ship area implements.
#include "world/Rock.h"
