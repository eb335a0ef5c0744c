/*
 * Picks STORM_ARRIVE for the CutscenePlanet base and adds nothing of its own.
 */
#include "cutscenes/CutscenePlanetStormArrive.h"

CutscenePlanetStormArrive::CutscenePlanetStormArrive() : CutscenePlanet(CutscenePlanet::STORM_ARRIVE) {}
