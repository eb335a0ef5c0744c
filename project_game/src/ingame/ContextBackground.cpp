#include "ingame/ContextBackground.h"
#include "rpc/ContextBackgroundRPCTable.h"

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

void ContextBackground::setStarfieldStyle(int32_t style) { RPC_ContextBackground_setStarfieldStyle::call(this, style); }
void ContextBackground::setSceneryStyle(int32_t style) { RPC_ContextBackground_setSceneryStyle::call(this, style); }
void ContextBackground::setStarfieldDirection(float direction, float rate) {
  RPC_ContextBackground_setStarfieldDirection::call(this, direction, rate);
}
void ContextBackground::setStarfieldSpeed(float speed, bool bHyperspaceOn) {
  RPC_ContextBackground_setStarfieldSpeed::call(this, speed, bHyperspaceOn);
}
