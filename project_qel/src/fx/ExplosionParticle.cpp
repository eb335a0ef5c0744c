#include "fx/ExplosionParticle.h"

ExplosionParticle::ExplosionParticle(V3 position, float size, UColor colour, Texture* sheet, double rate, float angle,
                                     float speed)
    : EffectPiece(position), size(size), colour(colour), sheet(sheet), rate(rate), angle(angle), speed(speed) {}

ExplosionParticle::~ExplosionParticle() = default;
