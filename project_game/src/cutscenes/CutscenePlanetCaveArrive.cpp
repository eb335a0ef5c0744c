/*
 * Picks the cave arrival row; CutscenePlanet does everything else.
 */
#include "cutscenes/CutscenePlanetCaveArrive.h"

CutscenePlanetCaveArrive::CutscenePlanetCaveArrive() : CutscenePlanet(CutscenePlanet::CAVE_ARRIVE) {}
