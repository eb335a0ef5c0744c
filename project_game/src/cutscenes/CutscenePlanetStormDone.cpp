/*
 * Picks STORM_DONE for the CutscenePlanet base and adds nothing of its own.
 */
#include "cutscenes/CutscenePlanetStormDone.h"

CutscenePlanetStormDone::CutscenePlanetStormDone() : CutscenePlanet(CutscenePlanet::STORM_DONE) {}
