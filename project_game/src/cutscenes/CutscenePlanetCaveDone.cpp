/*
 * Picks the cave done row and adds no behaviour.
 */
#include "cutscenes/CutscenePlanetCaveDone.h"

CutscenePlanetCaveDone::CutscenePlanetCaveDone() : CutscenePlanet(CutscenePlanet::CAVE_DONE) {}
