/*
 * Hands the position to EffectPiece, whose tick ends the bubble; life is only stored.
 */
#include "fx/AirBubble.h"

AirBubble::AirBubble(V3 position, float size, UColor colour, double life, float angle, float speed)
    : EffectPiece(position), size(size), colour(colour), life(life), angle(angle), speed(speed) {}

AirBubble::~AirBubble() = default;
