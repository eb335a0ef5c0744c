#include "fx/ParticleVent.h"

ParticleVent::ParticleVent(V3 position, UColor colour, double rate, float angle, float speed)
    : EffectPiece(position), colour(colour), rate(rate), angle(angle), speed(speed) {}

ParticleVent::~ParticleVent() = default;
