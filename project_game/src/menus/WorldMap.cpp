#include "menus/WorldMap.h"

WorldMap::WorldMap() = default;
WorldMap::~WorldMap() = default;
