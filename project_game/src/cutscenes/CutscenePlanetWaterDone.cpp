/*
 * Picks WATER_DONE for the CutscenePlanet base and adds nothing of its own.
 */
#include "cutscenes/CutscenePlanetWaterDone.h"

CutscenePlanetWaterDone::CutscenePlanetWaterDone() : CutscenePlanet(CutscenePlanet::WATER_DONE) {}
