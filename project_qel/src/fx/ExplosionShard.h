#pragma once
// A burning shard of an explosion animated through a picture sheet; rate is
// 1 / its lifetime.
//
// For now it keeps what it was made with and ends one second after it was made.

#include "fx/EffectPiece.h"

class Texture;

class ExplosionShard : public EffectPiece {
 public:
  ExplosionShard(V3 position, float size, Texture* sheet, double rate, float angle, float speed);
  ~ExplosionShard() override;

  float size = 0.0f;
  Texture* sheet = nullptr;
  double rate = 0.0;
  float angle = 0.0f;
  float speed = 0.0f;
};
