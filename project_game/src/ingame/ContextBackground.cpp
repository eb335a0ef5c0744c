#include "ingame/ContextBackground.h"

QEL_REGISTER_CLASS(ContextBackground, ContextBlender, QEL_FACTORY(ContextBackground));

void ContextBackground::local_setStarfieldStyle(int32_t style) { starfieldStyle = style; }
void ContextBackground::local_setSceneryStyle(int32_t style) { sceneryStyle = style; }

void ContextBackground::local_setStarfieldDirection(float direction, float rate) {
  starfieldDirection = direction;
  starfieldDirectionRate = rate;
}

void ContextBackground::local_setStarfieldSpeed(float speed, bool bHyperspaceOn) {
  starfieldSpeed = speed;
  bHyperspace = bHyperspaceOn;
}
