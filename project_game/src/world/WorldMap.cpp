/*
 * Defines WorldMap's default constructor and destructor outside the class.
 */
#include "world/WorldMap.h"

WorldMap::WorldMap() = default;
WorldMap::~WorldMap() = default;
