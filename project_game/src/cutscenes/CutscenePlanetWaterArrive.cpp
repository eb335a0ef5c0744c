/*
 * Picks WATER_ARRIVE for the CutscenePlanet base and adds nothing of its own.
 */
#include "cutscenes/CutscenePlanetWaterArrive.h"

CutscenePlanetWaterArrive::CutscenePlanetWaterArrive() : CutscenePlanet(CutscenePlanet::WATER_ARRIVE) {}
