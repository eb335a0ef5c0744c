/*
 * Passes the position to EffectPiece and stores the other arguments unchanged.
 */
#include "fx/SkinParticle.h"

SkinParticle::SkinParticle(Skin* skin, V3 position, float speed, float size, double rate, float angle)
    : EffectPiece(position), skin(skin), speed(speed), size(size), rate(rate), angle(angle) {}

SkinParticle::~SkinParticle() = default;
