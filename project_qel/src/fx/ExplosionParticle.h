#pragma once
// A coloured particle of an explosion animated through a picture sheet; rate
// is 1 / its lifetime.
//
// For now it keeps what it was made with and ends one second after it was made.

#include "base/UString.h"
#include "fx/EffectPiece.h"

class Texture;

class ExplosionParticle : public EffectPiece {
 public:
  ExplosionParticle(V3 position, float size, UColor colour, Texture* sheet, double rate, float angle, float speed);
  ~ExplosionParticle() override;

  float size = 0.0f;
  UColor colour = 0;
  Texture* sheet = nullptr;
  double rate = 0.0;
  float angle = 0.0f;
  float speed = 0.0f;
};
