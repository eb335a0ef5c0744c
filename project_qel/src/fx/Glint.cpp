#include "fx/Glint.h"

Glint::Glint(V3 position, UColor colour, double rate, float angle, float speed)
    : EffectPiece(position), colour(colour), rate(rate), angle(angle), speed(speed) {}

Glint::~Glint() = default;
