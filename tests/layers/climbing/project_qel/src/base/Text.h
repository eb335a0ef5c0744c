#pragma once
// Climbs, and closes a loop with object/.
#include "object/Node.h"
