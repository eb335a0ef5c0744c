#include "fx/ExplosionShard.h"

ExplosionShard::ExplosionShard(V3 position, float size, Texture* sheet, double rate, float angle, float speed)
    : EffectPiece(position), size(size), sheet(sheet), rate(rate), angle(angle), speed(speed) {}

ExplosionShard::~ExplosionShard() = default;
